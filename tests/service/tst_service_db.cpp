// The service's database on a real SQLite file: reads on connections of their own beside the one
// writer, and a request's reads (a read scope) seeing one committed state and its own writes.
#include "db.h"

#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <future>
#include <thread>

namespace {

qint64 count(Db& db)
{
    return db.one("SELECT count(*) AS n FROM notes")->integer("n");
}

} // namespace

class ServiceDbTest : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

    std::unique_ptr<Db> open(const char* name)
    {
        auto db = std::make_unique<Db>(folder.filePath(QLatin1String(name)));
        db->script("CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT NOT NULL);");
        return db;
    }

private slots:
    // A read does not wait for a transaction of another thread, and sees what was committed
    // before it, not what that transaction has written so far.
    void readsBesideAnOpenTransaction()
    {
        const auto db = open("beside.db");
        db->exec("INSERT INTO notes(text) VALUES('committed')");
        std::promise<void> written, read;
        qint64 ownSeen = 0;
        std::thread writer([&] {
            db->transaction([&] {
                db->exec("INSERT INTO notes(text) VALUES('pending')");
                ownSeen = count(*db); // its own write, on the writer
                written.set_value();
                // Bounded, so that a read that waits for this transaction fails the test
                // instead of hanging it.
                read.get_future().wait_for(std::chrono::seconds(60));
            });
        });
        written.get_future().wait();
        const qint64 seen = count(*db);
        read.set_value();
        writer.join();
        QCOMPARE(ownSeen, 2);
        QCOMPARE(seen, 1);
        QCOMPARE(count(*db), 2);
        // A write sent as a read is refused rather than run past the writer's lock.
        QVERIFY_THROWS_EXCEPTION(DbError, db->query("INSERT INTO notes(text) VALUES('sneaked')"));
        QCOMPARE(count(*db), 2);
    }

    // Within a scope the reads see the state of its first read, until the thread writes: from
    // then on they see that write (and whatever was committed before it).
    void scopeReadsOneStateThenItsOwnWrites()
    {
        const auto db = open("scope.db");
        db->exec("INSERT INTO notes(text) VALUES('first')");
        qint64 unscoped = 0;
        {
            const Db::ReadScope scope(*db);
            QCOMPARE(count(*db), 1);
            std::thread([&] { db->exec("INSERT INTO notes(text) VALUES('elsewhere')"); }).join();
            QCOMPARE(count(*db), 1);
            db->exec("INSERT INTO notes(text) VALUES('own')");
            QCOMPARE(count(*db), 3);
            db->transaction([&] { db->exec("DELETE FROM notes WHERE text = 'first'"); });
            QCOMPARE(count(*db), 2);
            std::thread([&] { unscoped = count(*db); }).join(); // no scope there
        }
        QCOMPARE(unscoped, 2);
        QCOMPARE(count(*db), 2);
        // The scope's reader went back to the others with its transaction ended: the next read,
        // on that same reader, sees the next commit.
        db->transaction([&] { db->exec("INSERT INTO notes(text) VALUES('after')"); });
        QCOMPARE(count(*db), 3);
    }
};

QTEST_GUILESS_MAIN(ServiceDbTest)
#include "tst_service_db.moc"

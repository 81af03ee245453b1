// Lesson places against a real SQLite file in a temporary folder.
#include "core/paths.h"
#include "store/positionstore.h"
#include "unit/storetesting.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The texts are derived from the id and the duration is fixed, so a test can tell which lesson a
// row came from. Only the place, the time and the watched flag are chosen by the caller.
LessonPosition lesson(qint64 videoId, qint64 positionMs, qint64 updatedAtMs, bool watched = false)
{
    LessonPosition p;
    p.videoId = videoId;
    p.title = QStringLiteral("Lesson %1").arg(videoId);
    p.videoUrl = QStringLiteral("http://files.example/%1.mp4").arg(videoId);
    p.videoType = QStringLiteral("bunny_cdn");
    p.thumbnail = QStringLiteral("http://files.example/%1.jpg").arg(videoId);
    p.positionMs = positionMs;
    p.durationMs = 600000;
    p.watched = watched;
    p.updatedAtMs = updatedAtMs;
    return p;
}

// Keeps the order of the rows, which is what the listing test compares.
QList<qint64> ids(const QList<LessonPosition>& rows)
{
    QList<qint64> out;
    for (const LessonPosition& row : rows)
        out << row.videoId;
    return out;
}

} // namespace

class TestPositionStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void keepsOneRowPerUserAndLesson();
    void listsTheMostRecentFirst();

private:
    // Declared before the store so that it is destroyed after it: the folder must not go while the
    // database is still open.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PositionStore> m_store;
};

void TestPositionStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The root has to be set before defaultPath() is asked, because the database path lies below
    // it. QtTest runs init() before each test, so each one starts with an empty folder.
    paths::setRoot(m_dir->path());
    m_store = std::make_unique<PositionStore>(PositionStore::defaultPath());
}

void TestPositionStore::cleanup()
{
    // Closes the store while its folder still exists, then drops the root so that no later path
    // points into it.
    m_store.reset();
    paths::setRoot({});
}

void TestPositionStore::keepsOneRowPerUserAndLesson()
{
    QVERIFY(await(m_store->save("7", lesson(4, 120000, 10, true))).ok());
    // A start over writes the beginning: the place moves, watched stays.
    QVERIFY(await(m_store->save("7", lesson(4, 0, 20))).ok());
    QVERIFY(await(m_store->save("8", lesson(4, 300000, 30))).ok());

    const auto mine = await(m_store->find("7", 4));
    QVERIFY2(mine.ok(), qPrintable(mine.error));
    // The result must come back on the thread that asked for it.
    QVERIFY(mine.onCallerThread);
    // There are two levels: the outer value says that the lookup worked, the inner one that a row
    // exists. A missing row is therefore no error, as user "9" shows below.
    QVERIFY(mine.value->has_value());
    const LessonPosition& p = **mine.value;
    QCOMPARE(p.positionMs, 0);
    QCOMPARE(p.durationMs, 600000);
    // The second save passed false; the flag from the first one has to survive it.
    QVERIFY(p.watched);
    QCOMPARE(p.updatedAtMs, 20);
    QCOMPARE(p.title, QStringLiteral("Lesson 4"));
    QCOMPARE(p.videoUrl, QStringLiteral("http://files.example/4.mp4"));
    QCOMPARE(p.videoType, QStringLiteral("bunny_cdn"));
    QCOMPARE(p.thumbnail, QStringLiteral("http://files.example/4.jpg"));

    // The other user's row is theirs alone.
    const auto theirs = await(m_store->find("8", 4));
    QCOMPARE(theirs.value->value().positionMs, 300000);
    QVERIFY(!theirs.value->value().watched);
    QVERIFY(!await(m_store->find("9", 4)).value->has_value());

    // The file sits in the data folder, beside neither of the other two.
    QCOMPARE(QFileInfo(PositionStore::defaultPath()).absolutePath(), QFileInfo(paths::appData()).absoluteFilePath());
    // Reads the file directly, past the store. Three saves must have left two rows, one for each
    // user.
    const Peek file(PositionStore::defaultPath());
    QCOMPARE(file.scalar("SELECT count(*) FROM positions WHERE video_id = 4").toInt(), 2);
    QCOMPARE(file.scalar("PRAGMA user_version").toInt(), PositionStore::version);
    // Masks out the read bits of group and others; an empty result means neither can read the
    // file.
    QCOMPARE(QFileInfo(PositionStore::defaultPath()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
             QFile::Permissions());

    // A downloaded lesson may come without a picture or address.
    LessonPosition bare;
    // The title, address and picture are left as null strings, and the save has to accept them.
    bare.videoId = 5;
    bare.positionMs = 1000;
    const auto stored = await(m_store->save("7", bare));
    QVERIFY2(stored.ok(), qPrintable(stored.error));
    QCOMPARE(await(m_store->find("7", 5)).value->value().thumbnail, QString());

    // Removes the rows of one user only; user "8" keeps the same lesson.
    QVERIFY(await(m_store->removeUser("7")).ok());
    QVERIFY(!await(m_store->find("7", 4)).value->has_value());
    QVERIFY(await(m_store->find("8", 4)).value->has_value());
}

void TestPositionStore::listsTheMostRecentFirst()
{
    // Written out of order: the order comes from the times, not the writes.
    for (const auto& [id, at] : QList<std::pair<qint64, qint64>>{{1, 50}, {2, 10}, {3, 40}, {4, 30}, {5, 20}})
        QVERIFY(await(m_store->save("7", lesson(id, 1000 * id, at))).ok());
    // Has the newest time so far but belongs to another user, so it must not appear in the list of
    // "7".
    QVERIFY(await(m_store->save("8", lesson(9, 1000, 99))).ok());
    // Opening an older lesson again brings it to the front.
    QVERIFY(await(m_store->save("7", lesson(2, 5000, 60))).ok());

    // After the second save lesson 2 has time 60, ahead of 50, 40, 30 and 20. A limit of 3 cuts
    // the list after sorting.
    QCOMPARE(ids(*await(m_store->recent("7")).value), QList<qint64>({2, 1, 3, 4, 5}));
    QCOMPARE(ids(*await(m_store->recent("7", 3)).value), QList<qint64>({2, 1, 3}));
    QVERIFY(await(m_store->recent("nobody")).value->isEmpty());
}

QTEST_GUILESS_MAIN(TestPositionStore)
#include "tst_positionstore.moc"

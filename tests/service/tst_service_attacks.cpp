// Hundreds of hostile connections at once: bodies sent a byte at a time, request heads that
// never end, idle keep-alive connections and replies nobody reads. None of them may keep the
// service from answering others at once.
#include "rawsocket.h"
#include "servicetest.h"

#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

using namespace servicetest;

namespace {

constexpr int perKind = 300;
// A reply that fills every buffer on its way long before it ends.
constexpr qint64 bigFileBytes = 256LL << 20;

enum Kind { SlowBody, SlowHeader, IdleKeepAlive, SlowReader };
const char* const kindNames[] = {"slow body", "slow header", "idle keep-alive", "slow reader"};

// One connection of an attack in the state it keeps the service in.
struct Attacker
{
    Kind kind;
    std::unique_ptr<RawConnection> connection;
    size_t sent = 0; // of the endless head, for slow headers
};

// The head of a request that never ends: a request line, then header lines without end.
char endlessHeadByte(size_t at)
{
    static const std::string line = "POST /backend/api/v1/ping HTTP/1.1\r\n";
    static const std::string pad = "X-Pad: ok\r\n";
    return at < line.size() ? line[at] : pad[(at - line.size()) % pad.size()];
}

class Attack
{
public:
    Attack(const QorService& service, const QList<int>& kinds) : service_(service)
    {
        for (int kind : kinds) {
            for (int i = 0; i < perKind; ++i)
                attackers_.push_back(Attacker{Kind(kind), nullptr});
        }
    }
    ~Attack()
    {
        stop_ = true;
        if (trickle_.joinable())
            trickle_.join();
    }

    // Opens every connection and waits until each is in its stalled state: a slow body has been
    // told to go on ("100 Continue", so the service is reading it), a slow header has sent its
    // first bytes, an idle connection has had its one reply, a slow reader has the first bytes
    // of a reply it will never finish reading. Answers a problem, empty when all are in place.
    QString establish(int timeoutMs)
    {
        for (Attacker& attacker : attackers_) {
            attacker.connection = std::make_unique<RawConnection>(service_, attacker.kind == SlowReader ? 4096 : 0);
            if (!attacker.connection->isOpen())
                return QStringLiteral("could not connect");
            begin(attacker);
        }
        QElapsedTimer timer;
        timer.start();
        for (Attacker& attacker : attackers_) {
            if (!inPlace(attacker, int(std::max<qint64>(1, timeoutMs - timer.elapsed()))))
                return QStringLiteral("a %1 connection was not in place after %2 ms")
                    .arg(QLatin1String(kindNames[attacker.kind]))
                    .arg(timer.elapsed());
        }
        trickle_ = std::thread([this] { trickle(); });
        return {};
    }

    // How many attack connections the service has closed since they were in place, and how many
    // slow headers have connected again after being cut off.
    int closedByService() const
    {
        std::lock_guard lock(mutex_);
        int closed = 0;
        for (const Attacker& attacker : attackers_)
            closed += attacker.kind != SlowHeader && !attacker.connection->heldOpen();
        return closed;
    }
    int reconnections() const { return reconnections_; }

private:
    void begin(Attacker& attacker)
    {
        RawConnection& c = *attacker.connection;
        const std::string key = "Authorization: " + service_.clientKey().toStdString() + "\r\n";
        switch (attacker.kind) {
        case SlowBody:
            c.send("POST /backend/api/v1/ping HTTP/1.1\r\nHost: 127.0.0.1\r\n" + key
                   + "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 100000\r\n"
                     "Expect: 100-continue\r\n\r\n");
            break;
        case SlowHeader:
            attacker.sent = 0;
            sendHeadBytes(attacker, 8);
            break;
        case IdleKeepAlive:
            c.send(pingRequestFor(service_));
            break;
        case SlowReader:
            c.send("GET /files/big.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            break;
        }
    }

    bool inPlace(Attacker& attacker, int timeoutMs)
    {
        RawConnection& c = *attacker.connection;
        switch (attacker.kind) {
        case SlowBody:
            return c.readUntil("\r\n\r\n", timeoutMs).rfind("HTTP/1.1 100 Continue", 0) == 0 && c.send("a");
        case SlowHeader:
            return c.heldOpen();
        case IdleKeepAlive:
            return c.readReply(timeoutMs).find("\"status\":true") != std::string::npos;
        case SlowReader: {
            QElapsedTimer timer;
            timer.start();
            while (c.pending() <= 0 && timer.elapsed() < timeoutMs)
                QThread::msleep(5);
            return c.pending() > 0;
        }
        }
        return false;
    }

    bool sendHeadBytes(Attacker& attacker, size_t count)
    {
        std::string bytes;
        for (size_t i = 0; i < count; ++i)
            bytes += endlessHeadByte(attacker.sent++);
        return attacker.connection->send(bytes);
    }

    // Slow headers send a byte a second and connect again when the service cuts them off; slow
    // bodies send a byte every eight seconds.
    void trickle()
    {
        for (int tick = 1; !stop_; ++tick) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::lock_guard lock(mutex_);
            for (Attacker& attacker : attackers_) {
                if (attacker.kind == SlowHeader && tick % 10 == 0) {
                    if (!attacker.connection->heldOpen() || !sendHeadBytes(attacker, 1)) {
                        attacker.connection = std::make_unique<RawConnection>(service_);
                        begin(attacker);
                        ++reconnections_;
                    }
                } else if (attacker.kind == SlowBody && tick % 80 == 0) {
                    attacker.connection->send("a");
                }
            }
        }
    }

    const QorService& service_;
    std::vector<Attacker> attackers_;
    mutable std::mutex mutex_;
    std::thread trickle_;
    std::atomic<bool> stop_{false};
    std::atomic<int> reconnections_{0};
};

// One /ping on a new connection: microseconds from connecting to the end of the reply, or -1.
qint64 ping(const QorService& service)
{
    QElapsedTimer timer;
    timer.start();
    RawConnection connection(service);
    if (!connection.isOpen() || !connection.send(pingRequestFor(service, "Connection: close\r\n")))
        return -1;
    const std::string reply = connection.readReply(60000);
    return reply.rfind("HTTP/1.1 200", 0) == 0 && reply.find("\"status\":true") != std::string::npos
        ? timer.nsecsElapsed() / 1000
        : -1;
}

} // namespace

class ServiceAttacksTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { allowManyFiles(); }

    void pingIsAnsweredDuringAnAttack_data()
    {
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QStringList>("options");
        // Deadlines far beyond the test, so every attack connection is known to stay in place for
        // as long as the pings are measured: what keeps /ping quick is that none of them holds
        // what a new request needs, not that they are cut off early.
        const QStringList patient{"--idle-timeout", "600", "--head-timeout", "600",
                                  "--body-timeout", "600", "--send-timeout", "600"};
        QTest::newRow("slow bodies") << QList<int>{SlowBody} << patient;
        // Cut off after a second, each slow header connects again at once.
        QTest::newRow("slow headers, reconnecting") << QList<int>{SlowHeader} << QStringList{"--head-timeout", "1"};
        QTest::newRow("idle keep-alive") << QList<int>{IdleKeepAlive} << patient;
        QTest::newRow("slow readers") << QList<int>{SlowReader} << patient;
        QTest::newRow("all at once") << QList<int>{SlowBody, SlowHeader, IdleKeepAlive, SlowReader}
                                     << patient + QStringList{"--max-connections", "2000"};
    }
    void pingIsAnsweredDuringAnAttack()
    {
        QFETCH(QList<int>, kinds);
        QFETCH(QStringList, options);
        QorService service(options);
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        {
            QFile big(service.dataDir() + "/files/big.bin");
            QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(bigFileBytes));
        }
        const qint64 pid = pidOf(service);
        QVERIFY(pid > 0);
        const qint64 quiet = ping(service);

        Attack attack(service, kinds);
        QElapsedTimer timer;
        timer.start();
        const QString problem = attack.establish(60000);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const qint64 establishing = timer.elapsed();

        // Pings for as long as it takes every slow header to have been cut off and to have
        // connected again at least once, so the churn is measured too; at least twenty.
        const bool churning = kinds.contains(SlowHeader) && options.value(options.indexOf("--head-timeout") + 1) == "1";
        QList<qint64> times;
        timer.restart();
        while (times.size() < 20 || (churning && attack.reconnections() < perKind && timer.elapsed() < 120000)) {
            times << ping(service);
            QThread::msleep(50);
        }
        const int closed = attack.closedByService();
        const qint64 threads = processStatus(pid, "Threads");
        QList<qint64> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        qInfo("%s: %d attack connections in place after %lld ms; quiet ping %.1f ms; %lld pings during the "
              "attack: min %.1f, median %.1f, max %.1f ms; %d slow-header reconnections; service threads %lld; "
              "attack connections closed by the service %d",
              QTest::currentDataTag(), int(kinds.size()) * perKind, establishing, quiet / 1000.0, qint64(sorted.size()),
              sorted.first() / 1000.0, sorted[sorted.size() / 2] / 1000.0, sorted.last() / 1000.0,
              attack.reconnections(), threads, closed);

        QVERIFY2(sorted.first() >= 0, "a ping got no answer");
        // Held by the attack, a ping waits for seconds (until some attacker is cut off); not held,
        // it takes milliseconds. A second separates the two even on a loaded machine.
        QVERIFY2(sorted.last() < 1000000, qPrintable(QStringLiteral("slowest ping %1 us").arg(sorted.last())));
        // The attack was in force the whole time.
        QCOMPARE(closed, 0);
        if (churning)
            QVERIFY(attack.reconnections() >= perKind);
        else
            QCOMPARE(attack.reconnections(), 0);
    }
};

QTEST_GUILESS_MAIN(ServiceAttacksTest)
#include "tst_service_attacks.moc"

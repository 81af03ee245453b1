// Connections that are idle or send slowly: they must not keep the service from answering
// others, and the service lets go of them.
#include "rawsocket.h"
#include "servicetest.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace servicetest;

namespace {

const std::string pingRequest = "POST /backend/api/v1/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n"
                                "Authorization: "
    + QorService::defaultClientKey().toStdString() + "\r\n\r\n";

// A form of `size` bytes for /ping, sent by hand.
std::string formHead(size_t size)
{
    return "POST /backend/api/v1/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: "
        + QorService::defaultClientKey().toStdString()
        + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(size) + "\r\n\r\n";
}

// Sends the ping request's bytes one at a time, one byte per connection every `intervalMs`,
// until stopped: the way a slow or hostile client holds a connection open.
class Trickle
{
public:
    Trickle(std::vector<std::unique_ptr<RawConnection>>& connections, int intervalMs)
        : thread_([&connections, intervalMs, this] {
              for (size_t sent = 1; !stop_ && sent < pingRequest.size(); ++sent) {
                  for (auto& connection : connections)
                      connection->send(pingRequest.substr(sent, 1));
                  for (int waited = 0; !stop_ && waited < intervalMs; waited += 10)
                      std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {}
    ~Trickle()
    {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace

class ServiceConnectionsTest : public QObject
{
    Q_OBJECT

    QorService service;

    // Opens `count` connections; with `firstByte`, each has begun its request with one byte.
    std::vector<std::unique_ptr<RawConnection>> open(int count, bool firstByte)
    {
        std::vector<std::unique_ptr<RawConnection>> connections;
        for (int i = 0; i < count; ++i) {
            auto connection = std::make_unique<RawConnection>(service);
            if (connection->isOpen() && (!firstByte || connection->send(pingRequest.substr(0, 1))))
                connections.push_back(std::move(connection));
        }
        return connections;
    }

private slots:
    void initTestCase() { QVERIFY2(service.isRunning(), qPrintable(service.error())); }

    void idleAndSlowConnectionsDoNotHoldTheService_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("ping") << "/backend/api/v1/ping";
        QTest::newRow("health") << "/health";
    }
    void idleAndSlowConnectionsDoNotHoldTheService()
    {
        QFETCH(QString, path);
        // Every connection is established, and the slow ones have begun their requests,
        // before the request that must be answered is made.
        auto idle = open(40, false);
        auto slow = open(40, true);
        QCOMPARE(idle.size(), size_t(40));
        QCOMPARE(slow.size(), size_t(40));
        Trickle trickle(slow, 250);

        httplib::Client client(service.origin().toStdString());
        client.set_read_timeout(40);
        QElapsedTimer timer;
        timer.start();
        const httplib::Headers key{{"Authorization", service.clientKey().toStdString()}};
        const auto reply = path.startsWith("/health") ? client.Get(path.toStdString().c_str())
                                                      : client.Post(path.toStdString().c_str(), key, "", "text/plain");
        const qint64 elapsed = timer.elapsed();
        QVERIFY(reply);
        QCOMPARE(reply->status, 200);
        QVERIFY2(elapsed < 5000, qPrintable(QStringLiteral("answered after %1 ms").arg(elapsed)));
    }

    void slowSendersAreCutOff()
    {
        auto slow = open(1, true);
        QCOMPARE(slow.size(), size_t(1));
        // One byte every half second would take 50 s to finish the request.
        Trickle trickle(slow, 500);
        std::string received;
        QVERIFY(slow.front()->waitForClose(30000, &received));
        // Either nothing or a refusal, never an answer to the unfinished request.
        QVERIFY2(received.empty() || received.rfind("HTTP/1.1 400", 0) == 0, received.c_str());
    }

    void idleKeepAliveConnectionsAreClosed()
    {
        RawConnection connection(service);
        QVERIFY(connection.isOpen());
        QVERIFY(connection.send(pingRequest));
        std::string received;
        // The service answers, keeps the connection for a few seconds, then closes it.
        QVERIFY(connection.waitForClose(30000, &received));
        QVERIFY2(received.rfind("HTTP/1.1 200", 0) == 0, received.c_str());
        QVERIFY(received.find("\"status\":true") != std::string::npos);
        QVERIFY(received.find("Connection: close") == std::string::npos);
    }

    void keepAliveConnectionsServeSeveralRequests()
    {
        RawConnection connection(service);
        QVERIFY(connection.isOpen());
        // Two requests in one write: the second must be answered from what was already read.
        QVERIFY(connection.send(pingRequest + pingRequest));
        std::string received;
        QVERIFY(connection.waitForClose(30000, &received));
        int answers = 0;
        for (size_t at = received.find("HTTP/1.1 200"); at != std::string::npos;
             at = received.find("HTTP/1.1 200", at + 1))
            ++answers;
        QCOMPARE(answers, 2);
    }

    // What a Qt client accepts (brotli first) is answered with gzip: the HTTP
    // library's brotli runs at its slowest setting, a second per large reply.
    void acceptedBrotliIsAnsweredWithGzip()
    {
        RawConnection connection(service);
        QVERIFY(connection.isOpen());
        std::string request = pingRequest;
        request.insert(request.size() - 2, "Accept-Encoding: zstd, br, gzip, deflate\r\nConnection: close\r\n");
        QVERIFY(connection.send(request));
        std::string received;
        QVERIFY(connection.waitForClose(30000, &received));
        QVERIFY2(received.rfind("HTTP/1.1 200", 0) == 0, received.c_str());
        QVERIFY2(received.find("Content-Encoding: gzip\r\n") != std::string::npos, received.c_str());
    }

    // A body must keep coming at the minimum rate once its grace is over.
    void slowBodiesAreCutOff()
    {
        QorService strict({"--body-timeout", "1", "--min-rate", "100000"});
        QVERIFY(strict.isRunning());
        RawConnection connection(strict);
        QVERIFY(connection.send(formHead(100000) + "token="));
        QElapsedTimer timer;
        timer.start();
        std::string received;
        bool closed = false;
        // A byte every 200 ms: a hundred thousand of them would take five hours.
        while (!closed && timer.elapsed() < 30000) {
            connection.send("a");
            closed = connection.waitForClose(200, &received);
        }
        QVERIFY2(closed, "the slow body was never cut off");
        QVERIFY2(received.find("\"status\":true") == std::string::npos, received.c_str());
    }

    void steadyBodiesAreNotCutOff()
    {
        QorService strict({"--body-timeout", "1", "--min-rate", "1000"});
        QVERIFY(strict.isRunning());
        RawConnection connection(strict);
        const std::string body = "token=" + std::string(5994, 'a');
        QVERIFY(connection.send(formHead(body.size())));
        // Four times the minimum rate, in pieces a tenth of a second apart: 1.5 s in all.
        for (size_t at = 0; at < body.size(); at += 400) {
            QVERIFY(connection.send(body.substr(at, 400)));
            QThread::msleep(100);
        }
        const std::string reply = connection.readReply(30000);
        QVERIFY2(reply.find("\"status\":true") != std::string::npos, reply.c_str());
    }

    // A reply must be read at the minimum rate once its grace is over; one that is not is
    // cut off with a reset, so what could not be sent is not kept for minutes.
    void slowReadersAreCutOff()
    {
        QorService strict({"--send-timeout", "1", "--min-rate", "100000"});
        QVERIFY(strict.isRunning());
        constexpr qint64 size = 64LL << 20;
        {
            QFile big(strict.dataDir() + "/files/big.bin");
            QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(size));
        }
        RawConnection connection(strict, 4096);
        QVERIFY(connection.send("GET /files/big.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        QTRY_VERIFY_WITH_TIMEOUT(connection.pending() > 0, 10000);
        // Nothing is read until the service has let go of the connection.
        QTRY_VERIFY_WITH_TIMEOUT(!connection.heldOpen(), 30000);
        std::string received;
        QVERIFY(connection.waitForClose(30000, &received));
        QVERIFY2(qint64(received.size()) < size, qPrintable(QString::number(received.size())));
    }

    // At the most connections allowed, a new one takes the place of the one that has waited
    // longest without a request.
    void theLongestWaitingConnectionMakesRoom()
    {
        QorService small({"--max-connections", "40"});
        QVERIFY(small.isRunning());
        std::vector<std::unique_ptr<RawConnection>> waiting;
        for (int i = 0; i < 40; ++i) {
            waiting.push_back(std::make_unique<RawConnection>(small));
            QVERIFY(waiting.back()->isOpen());
            if (i % 2)
                QVERIFY(waiting.back()->send(pingRequest.substr(0, 10))); // half a head waits too
        }
        RawConnection answered(small);
        QVERIFY(answered.send(pingRequest));
        QVERIFY(answered.readReply(30000).find("\"status\":true") != std::string::npos);
        QVERIFY(waiting.front()->waitForClose(10000));
        // The others are still there: one made room, not all.
        for (size_t i = 2; i < waiting.size(); ++i)
            QVERIFY2(waiting[i]->heldOpen(), qPrintable(QString::number(i)));
    }

    void stopsPromptlyWithOpenConnections_data()
    {
        QTest::addColumn<bool>("slowReader");
        QTest::newRow("idle and unfinished") << false;
        // A reply being read slowly gets two seconds more once the service stops, not its
        // 30 seconds of --send-timeout.
        QTest::newRow("and a reply read slowly") << true;
    }
    void stopsPromptlyWithOpenConnections()
    {
        QFETCH(bool, slowReader);
        QorService stopping;
        QVERIFY(stopping.isRunning());
        std::vector<std::unique_ptr<RawConnection>> connections;
        for (int i = 0; i < 20; ++i) {
            connections.push_back(std::make_unique<RawConnection>(stopping));
            if (i % 2)
                QVERIFY(connections.back()->send(pingRequest.substr(0, 10)));
        }
        // A connection between requests, to be sure one is in the keep-alive wait.
        RawConnection answered(stopping);
        QVERIFY(answered.send(pingRequest));
        QVERIFY(answered.readUntil("}", 30000).rfind("HTTP/1.1 200", 0) == 0);
        RawConnection reader(stopping, 4096);
        if (slowReader) {
            QFile big(stopping.dataDir() + "/files/big.bin");
            QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(64LL << 20));
            QVERIFY(reader.send("GET /files/big.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
            QTRY_VERIFY_WITH_TIMEOUT(reader.pending() > 0, 10000);
        }
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(stopping.stop(), 0);
        // Well below the few seconds an idle or unfinished connection may otherwise keep a worker,
        // or the half minute a slow reader may keep its reply.
        QVERIFY2(timer.elapsed() < (slowReader ? 8000 : 4000), qPrintable(QString::number(timer.elapsed())));
        QVERIFY(stopping.log().contains("stopped"));
    }
};

QTEST_GUILESS_MAIN(ServiceConnectionsTest)
#include "tst_service_connections.moc"

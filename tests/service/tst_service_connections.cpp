// Connections that are idle or send slowly: they must not keep the service from answering
// others, and the service lets go of them.
#include "servicetest.h"

#include <QElapsedTimer>
#include <QtTest>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace servicetest;

namespace {

// A plain TCP connection to the service, closed with the object.
class RawConnection
{
public:
    explicit RawConnection(const QorService& service)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(QUrl(service.origin()).port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~RawConnection()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    bool send(const std::string& bytes)
    {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }

    // Reads until the service closes the connection or `timeoutMs` pass; answers whether it
    // closed, and everything read in `received`.
    bool waitForClose(int timeoutMs, std::string* received = nullptr)
    {
        QElapsedTimer timer;
        timer.start();
        char buffer[4096];
        while (timer.elapsed() < timeoutMs) {
            pollfd entry{fd_, POLLIN, 0};
            if (::poll(&entry, 1, int(timeoutMs - timer.elapsed())) <= 0)
                continue;
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0)
                return true;
            if (received)
                received->append(buffer, size_t(got));
        }
        return false;
    }

    // Reads until `marker` has arrived; answers what was read.
    std::string readUntil(const std::string& marker, int timeoutMs)
    {
        std::string received;
        QElapsedTimer timer;
        timer.start();
        char buffer[4096];
        while (received.find(marker) == std::string::npos && timer.elapsed() < timeoutMs) {
            pollfd entry{fd_, POLLIN, 0};
            if (::poll(&entry, 1, int(timeoutMs - timer.elapsed())) <= 0)
                continue;
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            received.append(buffer, size_t(got));
        }
        return received;
    }

private:
    int fd_ = -1;
};

const std::string pingRequest = "POST /backend/api/v1/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n"
                                "Authorization: "
    + QorService::defaultClientKey().toStdString() + "\r\n\r\n";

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

    void stopsPromptlyWithOpenConnections()
    {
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
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(stopping.stop(), 0);
        // Well below the few seconds an idle or unfinished connection may otherwise keep a worker.
        QVERIFY2(timer.elapsed() < 4000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(stopping.log().contains("stopped"));
    }
};

QTEST_GUILESS_MAIN(ServiceConnectionsTest)
#include "tst_service_connections.moc"

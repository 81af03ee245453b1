// Request bodies: a request without the client key is refused before any of its body is
// read, and no body, chunked or of a stated length, is held beyond the limit, text fields
// included: the service's memory stays where it was while the body keeps coming.
#include "rawsocket.h"
#include "servicetest.h"

#include <QtTest>

#include <atomic>
#include <thread>

using namespace servicetest;

namespace {

const std::string boundary = "qorBodyTest";

std::string chunk(const std::string& bytes)
{
    char size[32];
    snprintf(size, sizeof size, "%zx\r\n", bytes.size());
    return size + bytes + "\r\n";
}

std::string textPart(int index, size_t size)
{
    return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"field" + std::to_string(index) + "\"\r\n\r\n"
        + std::string(size, 'v') + "\r\n";
}

// The head of a multipart POST; `framing` is "chunked" or a Content-Length.
std::string head(const std::string& path, const std::string& key, const std::string& framing,
                 const std::string& extra = {})
{
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + (key.empty() ? "" : "Authorization: " + key + "\r\n")
        + "Content-Type: multipart/form-data; boundary=" + boundary + "\r\n"
        + (framing == "chunked" ? "Transfer-Encoding: chunked\r\n" : "Content-Length: " + framing + "\r\n") + extra
        + "\r\n";
}

// Keeps sending the pieces of a body `make(i)` makes until `total` bytes went, the connection
// fails, or it is stopped; counts what the connection took.
class Sender
{
public:
    Sender(RawConnection& connection, std::function<std::string(int)> make, qint64 total)
        : thread_([this, &connection, make = std::move(make), total] {
              for (int i = 0; !stop_ && sent_ < total; ++i) {
                  const std::string piece = make(i);
                  size_t done = 0;
                  while (!stop_ && done < piece.size()) {
                      const ssize_t n = connection.sendSome(piece.substr(done, 1 << 20));
                      if (n < 0) {
                          failed_ = true;
                          return;
                      }
                      if (n == 0) {
                          pollfd entry{connection.fd(), POLLOUT, 0};
                          ::poll(&entry, 1, 100);
                      }
                      done += size_t(n);
                      sent_ += n;
                  }
              }
          })
    {}
    ~Sender() { finish(); }
    void finish()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    // Waits until the service has closed the connection; false when it did not within `ms`.
    bool runsIntoClose(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (!failed_ && timer.elapsed() < ms)
            QThread::msleep(20);
        return failed_;
    }
    bool failed() const { return failed_; }
    qint64 sent() const { return sent_; }

private:
    std::atomic<bool> stop_{false}, failed_{false};
    std::atomic<qint64> sent_{0};
    std::thread thread_;
};

// The highest resident size of `pid` seen until `done`, in kB.
qint64 peakWhile(qint64 pid, const std::function<bool()>& done)
{
    qint64 peak = processStatus(pid, "VmRSS");
    while (!done()) {
        peak = std::max(peak, processStatus(pid, "VmRSS"));
        QThread::msleep(10);
    }
    return std::max(peak, processStatus(pid, "VmRSS"));
}

} // namespace

class ServiceBodiesTest : public QObject
{
    Q_OBJECT

    QorService service{{"--enable-faults"}};
    qint64 pid = 0;

private slots:
    void initTestCase()
    {
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        pid = pidOf(service);
        QVERIFY(pid > 0);
    }

    void theKeyIsCheckedBeforeTheBody_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("framing");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("extra");
        const QString wrong = QStringLiteral("not-the-key");
        QTest::newRow("chunked, no key") << "/backend/api/v1/add-doubt"
                                         << "chunked" << QString() << QString();
        QTest::newRow("chunked, wrong key") << "/backend/api/v1/exam-save-copy"
                                            << "chunked" << wrong << QString();
        QTest::newRow("sized") << "/backend/api/v1/add-doubt"
                               << "400000000" << QString() << QString();
        QTest::newRow("admin") << "/__admin/faults"
                               << "chunked" << wrong << QString();
        // A client that waits to be told to go on is told at once that it has no key.
        QTest::newRow("waiting for 100 Continue") << "/backend/api/v1/add-doubt"
                                                  << "400000000" << wrong << "Expect: 100-continue\r\n";
    }
    void theKeyIsCheckedBeforeTheBody()
    {
        QFETCH(QString, path);
        QFETCH(QString, framing);
        QFETCH(QString, key);
        QFETCH(QString, extra);
        const qint64 before = processStatus(pid, "VmRSS");
        RawConnection connection(service);
        // The head alone: the refusal must come without a byte of the body.
        QVERIFY(
            connection.send(head(path.toStdString(), key.toStdString(), framing.toStdString(), extra.toStdString())));
        const std::string reply = connection.readReply(10000);
        QVERIFY2(reply.rfind("HTTP/1.1 401", 0) == 0, reply.c_str());
        QVERIFY2(reply.find("Missing or wrong client key.") != std::string::npos, reply.c_str());
        QVERIFY(reply.find("Connection: close") != std::string::npos);

        // The 400 MB that would follow are not taken: the connection is closed after a few.
        const std::string piece = chunk(textPart(0, 1 << 20));
        Sender sender(
            connection, [&](int) { return framing == "chunked" ? piece : std::string(1 << 20, 'x'); }, 400LL << 20);
        QElapsedTimer timer;
        timer.start();
        const qint64 peak = peakWhile(pid, [&] { return sender.failed() || timer.hasExpired(30000); });
        const bool closed = sender.failed();
        qInfo("%s: the connection took %lld kB before the service closed it; resident %lld kB before, at most %lld "
              "kB meanwhile",
              QTest::currentDataTag(), sender.sent() / 1024, before, peak);
        QVERIFY(closed);
        // What the socket buffers on both ends hold, and the little the service throws away.
        QVERIFY2(sender.sent() < (64LL << 20), qPrintable(QString::number(sender.sent())));
        QVERIFY2(peak - before < 16 * 1024, qPrintable(QString::number(peak - before)));
    }

    void bodiesHaveALimit_data()
    {
        QTest::addColumn<QString>("framing");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("message");
        // 1,500 text fields of 1 MB each: held whole, 1.5 GB.
        QTest::newRow("text fields, chunked") << "chunked"
                                              << "text"
                                              << "longer than 1048576 bytes in all";
        QTest::newRow("text fields, sized") << "1572864000"
                                            << "text"
                                            << "larger than the limit";
        QTest::newRow("a file, chunked") << "chunked"
                                         << "file"
                                         << "larger than the limit";
        QTest::newRow("a file of a length within the limit of the whole") << "52500000"
                                                                          << "file"
                                                                          << "larger than the limit";
        // One-byte chunks: the framing alone is five times the content.
        QTest::newRow("framing") << "chunked"
                                 << "tiny chunks"
                                 << "larger than the limit";
    }
    void bodiesHaveALimit()
    {
        QFETCH(QString, framing);
        QFETCH(QString, content);
        QFETCH(QString, message);
        const qint64 before = processStatus(pid, "VmRSS");
        RawConnection connection(service);
        QVERIFY(
            connection.send(head("/backend/api/v1/ping", service.clientKey().toStdString(), framing.toStdString())));
        const bool chunked = framing == "chunked";
        const std::string filePart = "--" + boundary
            + "\r\nContent-Disposition: form-data; name=\"doubt_pdf\"; filename=\"big.pdf\"\r\n"
              "Content-Type: application/pdf\r\n\r\n%PDF-1.4\n";
        const std::string megabyte(1 << 20, 'x');
        std::function<std::string(int)> make;
        if (content == "text")
            make = [&](int i) { return chunked ? chunk(textPart(i, 1 << 20)) : textPart(i, 1 << 20); };
        else if (content == "file")
            make = [&](int i) {
                const std::string piece = i == 0 ? filePart + megabyte : megabyte;
                return chunked ? chunk(piece) : piece;
            };
        else
            make = [&](int i) {
                std::string pieces = i == 0 ? chunk(filePart) : std::string();
                for (int j = 0; j < 65536; ++j)
                    pieces += "1\r\nx\r\n";
                return pieces;
            };
        Sender sender(connection, make, 1600LL << 20);
        std::string reply;
        const qint64 peak = peakWhile(pid, [&] {
            if (reply.empty() && connection.pending() > 0)
                reply = connection.readReply(10000);
            return !reply.empty() || sender.failed();
        });
        if (reply.empty())
            reply = connection.readReply(10000);
        sender.runsIntoClose(30000);
        sender.finish();
        qInfo("%s: refused after the connection took %lld kB; resident %lld kB before, at most %lld kB meanwhile",
              QTest::currentDataTag(), sender.sent() / 1024, before, peak);
        const Response refusal = [&] {
            Response response;
            response.http = reply.rfind("HTTP/1.1 200", 0) == 0 ? 200 : 0;
            response.json
                = QJsonDocument::fromJson(QByteArray::fromStdString(reply.substr(reply.find("\r\n\r\n") + 4))).object();
            return response;
        }();
        QCOMPARE(refusal.http, 200);
        QVERIFY(!refusal.status());
        QVERIFY2(refusal.message().contains(message), qPrintable(refusal.message()));
        QVERIFY2(peak - before < 32 * 1024, qPrintable(QStringLiteral("+%1 kB").arg(peak - before)));
        // The service goes on as before.
        QVERIFY(Api(service).post("/ping", {field("token", "")}).status());
    }
};

QTEST_GUILESS_MAIN(ServiceBodiesTest)
#include "tst_service_bodies.moc"

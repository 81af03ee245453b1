#pragma once

// QorService: a real qor-service for a test, on a free loopback port with its own data folder.
//
//   QorService service({"--seed", "demo"});     // starts at once; check service.isRunning()
//   service.baseUrl();      // "http://127.0.0.1:PORT/backend/api/v1"
//   service.origin();       // "http://127.0.0.1:PORT" (files live below /files/)
//   service.timeServer();   // "127.0.0.1:PORT": its SNTP time service, for the client's
//                           // --time-server (the service's clock, with any --clock-offset)
//   service.clientKey();    // the "Authorization" value the service requires
//   service.dataDir();      // its data folder, removed with the object
//   service.log();          // everything it has logged so far
//   service.resetCode(m);   // the last password-reset code it logged for mobile number m
//   service.injectFault("/login", "http-500", 2);      // with --enable-faults: the next 2 replies
//   service.injectFault("/banners", "delay", 1, 3000); // of that path fail in that way
//   service.throttle("/files/big.bin", 65536);        // with --enable-faults: the next reply of
//                                                     // that path (a download, ranges too) goes
//                                                     // out at no more than 64 KiB a second
//   service.cutAfter("/files/big.bin", 100000);       // with --enable-faults: the next reply of
//                                                     // that path announces its full length but
//                                                     // hangs up after 100000 bytes of body
//   service.requests("/login");                       // with --enable-faults: recent requests
//                                                     // of that path as received, newest first;
//                                                     // for "/files/..." each download's range,
//                                                     // status and bytes_sent so far
//   service.restart();      // stop and start again on the same data folder (the port changes)
//   service.stop();         // SIGTERM and wait; the destructor does it too
//
// The binary comes from the environment variable QOR_SERVICE_BIN. Generated demo media are
// kept in <temp>/qor-service-media-cache so seeding is fast after the first time.
// injectFault() and requests() use QtNetwork: link Qt6::Network.

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

class QorService
{
public:
    // A 52-character alphanumeric key, like the client's.
    static QString defaultClientKey() { return QStringLiteral("qorTestKey0123456789abcdefghijklmnopqrstuvwxyzABCDEF"); }

    explicit QorService(QStringList extraArguments = {}, QString clientKey = defaultClientKey())
        : arguments_(std::move(extraArguments)), clientKey_(std::move(clientKey))
    {
        start();
    }
    ~QorService() { stop(); }
    QorService(const QorService&) = delete;
    QorService& operator=(const QorService&) = delete;

    bool isRunning() const { return process_.state() == QProcess::Running && !origin_.isEmpty(); }
    QString origin() const { return origin_; }
    QString baseUrl() const { return origin_ + QStringLiteral("/backend/api/v1"); }
    QString timeServer() const { return timeServer_; }
    QString clientKey() const { return clientKey_; }
    QString dataDir() const { return dir_.path(); }
    QString error() const { return error_; }

    QString log() const
    {
        QFile file(dir_.filePath(QStringLiteral("service.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString resetCode(const QString& mobile) const
    {
        const QRegularExpression pattern(
            QStringLiteral("password reset code for %1: (\\d{6})").arg(QRegularExpression::escape(mobile)));
        QString code;
        for (auto it = pattern.globalMatch(log()); it.hasNext();)
            code = it.next().captured(1);
        return code;
    }

    // Waits for the service to stop on SIGTERM; answers its exit code (-1 when it had to be killed).
    int stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
        process_.terminate();
        if (!process_.waitForFinished(15000)) {
            process_.kill();
            process_.waitForFinished(5000);
            return -1;
        }
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }

    bool restart()
    {
        stop();
        return start();
    }

    bool injectFault(const QString& path, const QString& mode, int count = 1, int delayMs = 0,
                     const QString& errorText = {})
    {
        const QJsonObject reply = admin("/__admin/faults",
                                        {{"path", path},
                                         {"mode", mode},
                                         {"count", QString::number(count)},
                                         {"delay_ms", QString::number(delayMs)},
                                         {"error", errorText}});
        return reply.value(QStringLiteral("status")).toBool();
    }

    // The next `count` replies of `path` are sent at no more than `bytesPerSecond` bytes per
    // second, so a test can be sure a download is still running when it acts on it.
    bool throttle(const QString& path, qint64 bytesPerSecond, int count = 1)
    {
        const QJsonObject reply = admin("/__admin/faults",
                                        {{"path", path},
                                         {"mode", QStringLiteral("throttle")},
                                         {"count", QString::number(count)},
                                         {"bytes_per_second", QString::number(bytesPerSecond)}});
        return reply.value(QStringLiteral("status")).toBool();
    }

    // The next `count` replies of `path` stop after `bytes` bytes of their body and the
    // connection is closed, as when a download is interrupted; a shorter body is sent whole.
    bool cutAfter(const QString& path, qint64 bytes, int count = 1)
    {
        const QJsonObject reply = admin("/__admin/faults",
                                        {{"path", path},
                                         {"mode", QStringLiteral("cut")},
                                         {"count", QString::number(count)},
                                         {"after_bytes", QString::number(bytes)}});
        return reply.value(QStringLiteral("status")).toBool();
    }

    QJsonArray requests(const QString& path, int limit = 20)
    {
        QUrl url(origin_ + QStringLiteral("/__admin/requests"));
        url.setQuery(QUrlQuery{{QStringLiteral("path"), path}, {QStringLiteral("limit"), QString::number(limit)}});
        QNetworkRequest request(url);
        request.setRawHeader("Authorization", clientKey_.toUtf8());
        return wait(network_.get(request)).value(QStringLiteral("data")).toArray();
    }

private:
    bool start()
    {
        origin_.clear();
        timeServer_.clear();
        const QString binary = qEnvironmentVariable("QOR_SERVICE_BIN");
        if (binary.isEmpty() || !dir_.isValid()) {
            error_ = QStringLiteral("QOR_SERVICE_BIN is not set or no temporary folder");
            return false;
        }
        process_.setStandardErrorFile(QProcess::nullDevice()); // the service keeps its own log file
#ifdef Q_OS_LINUX
        // Should the test die without running destructors, the service goes with it.
        process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
        process_.start(binary,
                       QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--data"),
                                   dir_.path(), QStringLiteral("--client-key"), clientKey_,
                                   QStringLiteral("--media-cache"),
                                   QDir::tempPath() + QStringLiteral("/qor-service-media-cache")}
                           + arguments_);
        // The first two lines of standard output name the addresses of HTTP and of the time
        // service; seeding may take a few seconds.
        QByteArray lines;
        QElapsedTimer timer;
        timer.start();
        while (lines.count('\n') < 2 && timer.elapsed() < 60000 && process_.state() != QProcess::NotRunning) {
            process_.waitForReadyRead(200);
            lines += process_.readAllStandardOutput();
        }
        const QRegularExpressionMatch match
            = QRegularExpression(QStringLiteral("^listening on (\\S+)\ntime service on (\\S+)\n"))
                  .match(QString::fromUtf8(lines));
        if (!match.hasMatch()) {
            error_ = QStringLiteral("the service did not start: %1").arg(log().right(2000));
            process_.kill();
            process_.waitForFinished();
            return false;
        }
        origin_ = QStringLiteral("http://") + match.captured(1);
        timeServer_ = match.captured(2);
        return true;
    }

    QJsonObject admin(const char* path, std::initializer_list<std::pair<const char*, QString>> fields)
    {
        auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const auto& [name, value] : fields) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"").arg(QLatin1String(name)));
            part.setBody(value.toUtf8());
            multipart->append(part);
        }
        QNetworkRequest request(QUrl(origin_ + QLatin1String(path)));
        request.setRawHeader("Authorization", clientKey_.toUtf8());
        QNetworkReply* reply = network_.post(request, multipart);
        multipart->setParent(reply);
        return wait(reply);
    }

    static QJsonObject wait(QNetworkReply* reply)
    {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonObject object = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return object;
    }

    QStringList arguments_;
    QString clientKey_;
    QTemporaryDir dir_;
    QProcess process_;
    QNetworkAccessManager network_;
    QString origin_;
    QString timeServer_;
    QString error_;
};

// Idle benchmark: qor signed in as the demo student with the dashboard open and
// its carousel turning, and a bare Qt Quick window, side by side for the same
// 30 seconds. Their CPU time comes from /proc; prints both shares of one core
// and the ratio qor / bare window.
//   idle [SECONDS]
#include "support/qorservice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <unistd.h>

namespace {

// User plus system CPU time from a /proc stat file, in seconds.
double cpuSecondsOf(const QString& path)
{
    QFile stat(path);
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The command name may hold spaces; the fields we need follow its ')'.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

double cpuSeconds(qint64 pid)
{
    return cpuSecondsOf(QStringLiteral("/proc/%1/stat").arg(pid));
}

// The stored record of a real sign-in, as the login reply carries it.
QByteArray signIn(const QorService& service)
{
    QNetworkAccessManager network;
    auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const QList<QPair<QString, QString>> fields
        = {{"mobile", "9876543210"}, {"password", "student123"}, {"device_id", ""}};
    for (const auto& [name, value] : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
        part.setBody(value.toUtf8());
        body->append(part);
    }
    QNetworkRequest request(QUrl(service.baseUrl() + QStringLiteral("/login")));
    request.setRawHeader("Authorization", service.clientKey().toUtf8());
    QNetworkReply* reply = network.post(request, body);
    body->setParent(reply);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject user = QJsonDocument::fromJson(reply->readAll()).object().value("data").toObject();
    reply->deleteLater();
    return QJsonDocument(user).toJson(QJsonDocument::Compact);
}

// The part of a process's CPU time spent by its scene-graph render thread and
// the software rasteriser's threads (llvmpipe, when there is no GPU), in seconds.
double renderSeconds(qint64 pid)
{
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        const QByteArray name = comm.readAll().trimmed();
        if (name.startsWith("llvmpipe") || name.startsWith("QSGRenderThread"))
            total += std::max(0.0, cpuSecondsOf(tasks.filePath(task + QStringLiteral("/stat"))));
    }
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(5, atoi(argv[1])) : 30;
    qputenv("QOR_SERVICE_BIN", QOR_SERVICE_PROGRAM);
    QorService service({QStringLiteral("--seed"), QStringLiteral("demo")});
    if (!service.isRunning()) {
        std::fprintf(stderr, "idle: qor-service did not start: %s\n", qPrintable(service.error()));
        return 1;
    }
    const QByteArray user = signIn(service);
    if (user.size() < 3) {
        std::fprintf(stderr, "idle: the demo student could not sign in\n");
        return 1;
    }

    QTemporaryDir profile;
    QProcess qor, bare;
    qor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    qor.start(QStringLiteral(QOR_PROGRAM),
              {"--profile", profile.path(), "--base-url", service.baseUrl(), "--client-key", service.clientKey(),
               "--signed-in-as", QString::fromUtf8(user), "--window-size", "1280x720"});
    bare.start(QStringLiteral(BARE_PROGRAM), {"--stay"});
    if (!qor.waitForStarted() || !bare.waitForStarted()) {
        std::fprintf(stderr, "idle: a program did not start\n");
        return 1;
    }
    // Let the splash pass and the dashboard load before measuring.
    QThread::sleep(8);
    const double qor0 = cpuSeconds(qor.processId()), bare0 = cpuSeconds(bare.processId());
    const double render0 = renderSeconds(qor.processId());
    QThread::sleep(seconds);
    const double qor1 = cpuSeconds(qor.processId()), bare1 = cpuSeconds(bare.processId());
    const double render1 = renderSeconds(qor.processId());
    qor.kill();
    bare.kill();
    qor.waitForFinished();
    bare.waitForFinished();
    if (qor0 < 0 || qor1 < 0 || bare0 < 0 || bare1 < 0) {
        std::fprintf(stderr, "idle: a program ended while it was measured\n");
        return 1;
    }

    const double qorShare = (qor1 - qor0) / seconds, bareShare = (bare1 - bare0) / seconds;
    std::printf("CPU over %d s (share of one core): qor %.4f (%.2f s), bare window %.4f (%.2f s)\n", seconds, qorShare,
                qor1 - qor0, bareShare, bare1 - bare0);
    std::printf("  of which qor's drawing (render thread and software rasteriser): %.2f s; the rest: %.2f s\n",
                render1 - render0, (qor1 - qor0) - (render1 - render0));
    // The share of one core is itself the ratio CPU time / wall time.
    std::printf("bench idle.cpu_of_one_core ratio=%.4f target<=0.02\n", qorShare);
    // A bare window that used no measurable time counts as one clock tick.
    const double floor = 1.0 / sysconf(_SC_CLK_TCK) / seconds;
    std::printf("bench idle.cpu_vs_bare ratio=%.2f target<=3\n", qorShare / std::max(bareShare, floor));
    return 0;
}

// Idle benchmark: qor signed in as the demo student with the dashboard open and
// its carousel turning, and a bare Qt Quick window, side by side for the same
// time, in intervals of one carousel cycle (a 1-second slide and 3 seconds at
// rest). Their CPU time comes from /proc, split into qor's drawing (render
// thread and software rasteriser) and its own threads; the frames qor draws
// come from the scene graph's own per-frame log. Prints every interval, the
// medians, and the frames drawn per second while nothing moves on screen:
// between the carousel's turns, and (a second qor) with the library opened over
// the dashboard, where the covered carousel must draw nothing.
//   idle [INTERVALS]
#include "median.h"
#include "support/qorservice.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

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

// The times (seconds since qor started) of the frames its scene graph drew,
// from the lines its render loop logs for each frame.
std::vector<double> frameTimes(const QByteArray& log)
{
    static const QRegularExpression frame(QStringLiteral(R"(^\s*([0-9.]+) .*frame rendered in)"));
    std::vector<double> times;
    for (const QByteArray& line : log.split('\n')) {
        const auto match = frame.match(QString::fromUtf8(line));
        if (match.hasMatch())
            times.push_back(match.captured(1).toDouble());
    }
    std::sort(times.begin(), times.end());
    return times;
}

// Frames per second drawn in [from, to] outside the carousel's slides. A slide
// starts with the first frame after half a second without one and lasts its
// animation (1 s) plus a margin; anything drawn outside those spans was drawn
// while nothing moved.
double framesAtRest(const std::vector<double>& frames, double from, double to, int* restFrames, double* restSeconds)
{
    constexpr double kQuiet = 0.5, kSlide = 1.3;
    std::vector<std::pair<double, double>> slides;
    double previous = -1e9;
    for (double t : frames) {
        if (t > to)
            break;
        if (t - previous >= kQuiet && (slides.empty() || t > slides.back().second))
            slides.push_back({t, t + kSlide});
        previous = t;
    }
    double moving = 0;
    for (const auto& [start, end] : slides)
        moving += std::max(0.0, std::min(end, to) - std::max(start, from));
    int count = 0;
    for (double t : frames) {
        if (t < from || t > to)
            continue;
        const bool inSlide
            = std::any_of(slides.begin(), slides.end(), [t](const auto& s) { return t >= s.first && t <= s.second; });
        count += !inSlide;
    }
    *restFrames = count;
    *restSeconds = (to - from) - moving;
    return *restSeconds > 0 ? count / *restSeconds : 0;
}

// Starts qor signed in with the dashboard, 1280 x 720; every frame it draws is
// logged with the time since its start.
void startQor(QProcess& qor, const QorService& service, const QByteArray& user, const QString& profile,
              const QStringList& more = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.scenegraph.time.renderloop.debug=true"));
    env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{time process} %{message}"));
    qor.setProcessEnvironment(env);
    qor.setReadChannel(QProcess::StandardError);
    qor.start(QStringLiteral(QOR_PROGRAM),
              QStringList{"--profile", profile, "--base-url", service.baseUrl(), "--client-key", service.clientKey(),
                          "--signed-in-as", QString::fromUtf8(user), "--window-size", "1280x720"}
                  + more);
}

// The frames per second qor draws over `seconds` with a page opened over the
// dashboard (its first shortcut, the library): nothing on screen moves, and
// the covered carousel must not draw either. -1 when qor did not run.
double coveredFramesPerSecond(const QorService& service, const QByteArray& user, int seconds, int* count)
{
    QTemporaryDir profile;
    QProcess qor;
    QElapsedTimer sinceStart;
    startQor(qor, service, user, profile.path(), {"--screenshot-clicks", "shortcutCard", "--screenshot-delay", "5000"});
    sinceStart.start();
    if (!qor.waitForStarted())
        return -1;
    QByteArray log;
    auto pause = [&](int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            qor.waitForReadyRead(int(std::clamp<qint64>(ms - t.elapsed(), 1, 200)));
            log += qor.readAllStandardError();
        }
    };
    pause(9000); // the click at 5 s, the library loaded and drawn
    const double from = sinceStart.nsecsElapsed() / 1e9;
    pause(seconds * 1000);
    const double to = sinceStart.nsecsElapsed() / 1e9;
    const bool ran = qor.state() == QProcess::Running;
    qor.kill();
    qor.waitForFinished();
    log += qor.readAllStandardError();
    const std::vector<double> frames = frameTimes(log);
    *count = int(std::count_if(frames.begin(), frames.end(), [&](double t) { return t >= from && t <= to; }));
    return ran && !frames.empty() ? *count / (to - from) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr int kIntervalSeconds = 4; // one carousel cycle
    const int intervals = argc > 1 ? std::max(7, atoi(argv[1])) : 8;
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
    QElapsedTimer sinceStart;
    startQor(qor, service, user, profile.path());
    sinceStart.start();
    bare.start(QStringLiteral(BARE_PROGRAM), {"--stay"});
    if (!qor.waitForStarted() || !bare.waitForStarted()) {
        std::fprintf(stderr, "idle: a program did not start\n");
        return 1;
    }
    QByteArray log;
    auto readLog = [&] { log += qor.readAllStandardError(); };
    auto pause = [&](int seconds) {
        QElapsedTimer t;
        t.start();
        // Reads the log as it comes, so a full pipe never stops qor.
        while (t.elapsed() < seconds * 1000) {
            qor.waitForReadyRead(int(std::clamp<qint64>(seconds * 1000 - t.elapsed(), 1, 200)));
            readLog();
        }
    };
    // Let the splash pass and the dashboard load before measuring.
    pause(8);
    const double from = sinceStart.nsecsElapsed() / 1e9;
    std::vector<double> whole, own, drawing, bareShares;
    for (int i = 0; i < intervals; ++i) {
        const double q0 = cpuSeconds(qor.processId()), b0 = cpuSeconds(bare.processId());
        const double r0 = renderSeconds(qor.processId());
        pause(kIntervalSeconds);
        const double q1 = cpuSeconds(qor.processId()), b1 = cpuSeconds(bare.processId());
        const double r1 = renderSeconds(qor.processId());
        if (q0 < 0 || q1 < 0 || b0 < 0 || b1 < 0) {
            std::fprintf(stderr, "idle: a program ended while it was measured\n");
            return 1;
        }
        whole.push_back((q1 - q0) / kIntervalSeconds);
        drawing.push_back((r1 - r0) / kIntervalSeconds);
        own.push_back(((q1 - q0) - (r1 - r0)) / kIntervalSeconds);
        bareShares.push_back((b1 - b0) / kIntervalSeconds);
        std::printf("interval %d (%d s): qor %.4f of a core (drawing %.4f, own threads %.4f), bare window %.4f\n", i,
                    kIntervalSeconds, whole.back(), drawing.back(), own.back(), bareShares.back());
    }
    const double to = sinceStart.nsecsElapsed() / 1e9;
    qor.kill();
    bare.kill();
    qor.waitForFinished();
    bare.waitForFinished();
    readLog();

    if (const QString keep = qEnvironmentVariable("QOR_IDLE_LOG"); !keep.isEmpty()) { // for a closer look
        QFile out(keep);
        if (out.open(QIODevice::WriteOnly))
            out.write(log);
    }
    const std::vector<double> frames = frameTimes(log);
    int restFrames = 0;
    double restSeconds = 0;
    const double atRest = framesAtRest(frames, from, to, &restFrames, &restSeconds);
    const auto inWindow = std::count_if(frames.begin(), frames.end(), [&](double t) { return t >= from && t <= to; });
    std::printf("frames drawn in %.1f s: %lld; at rest (outside the slides): %d in %.1f s\n", to - from,
                static_cast<long long>(inWindow), restFrames, restSeconds);
    if (frames.empty()) {
        std::fprintf(stderr, "idle: qor logged no frames\n");
        return 1;
    }

    const double qorShare = median(whole), bareShare = median(bareShares);
    std::printf("median share of one core: qor %.4f (drawing %.4f, own threads %.4f), bare window %.4f\n", qorShare,
                median(drawing), median(own), bareShare);
    // The share of one core is itself the ratio CPU time / wall time.
    std::printf("bench idle.own_threads ratio=%.4f target<=0.02\n", median(own));
    int coveredFrames = 0;
    const double covered = coveredFramesPerSecond(service, user, 12, &coveredFrames);
    if (covered < 0) {
        std::fprintf(stderr, "idle: qor did not run with a page over the dashboard\n");
        return 1;
    }
    std::printf("frames drawn in 12 s with the library open over the dashboard: %d (%.3f a second)\n", coveredFrames,
                covered);
    std::printf("frames a second at rest: between the carousel's turns %.3f, under a covering page %.3f\n", atRest,
                covered);
    std::printf("bench idle.frames_at_rest ratio=%.3f target<=0.1\n", std::max(atRest, covered));
    // For reference: the whole process, drawing included (on a machine without
    // a GPU the software rasteriser draws every frame of the carousel's slides),
    // as a share of one core and against the bare window.
    const double floor = 1.0 / sysconf(_SC_CLK_TCK) / kIntervalSeconds; // an idle bare window counts one tick
    std::printf("reference: idle.cpu_of_one_core %.4f, idle.cpu_vs_bare %.1f\n", qorShare,
                qorShare / std::max(bareShare, floor));
    return 0;
}

// qor-service: the stand-in coaching service for the qor desktop client.
#include "classchatter.h"
#include "datafolder.h"
#include "demo/seed.h"
#include "httpserver.h"
#include "log.h"
#include "options.h"
#include "schema.h"
#include "service.h"
#include "serviceclock.h"
#include "timeservice.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>

namespace {

// Every connection is an open file: the soft limit goes up to the hard one, and the
// connections stay below what it allows with room for the database, the files and the log.
int connectionsAllowed(int wanted)
{
    constexpr rlim_t otherFiles = 128;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return wanted;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= rlim_t(wanted) + otherFiles)
        return wanted;
    return int(std::max<rlim_t>(1, limit.rlim_cur > otherFiles ? limit.rlim_cur - otherFiles : 1));
}

QString authority(const QString& host, int port)
{
    return (host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host) + QLatin1Char(':')
        + QString::number(port);
}

} // namespace

int main(int argc, char* argv[])
{
    // SIGINT and SIGTERM are taken by one thread with sigwait; every other thread, the
    // HTTP workers included, inherits this mask.
    // A shell starts background jobs with SIGINT ignored; an ignored signal never reaches
    // sigwait, so the default disposition is put back first.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    // Drawing the demo's pictures and PDFs needs a GUI application; it never opens a window.
    const bool seeding = std::any_of(argv + 1, argv + argc, [](const char* argument) {
        return std::strcmp(argument, "--seed") == 0 || std::strncmp(argument, "--seed=", 7) == 0;
    });
    std::unique_ptr<QCoreApplication> application;
    if (seeding) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }

    QString error;
    const std::optional<Options> parsed = parseOptions(application->arguments(), &error);
    if (!parsed) {
        if (error.isEmpty())
            return 0;
        fprintf(stderr, "qor-service: %s\n", qPrintable(error));
        return 2;
    }
    Options options = *parsed;
    // Before anything reads the clock: seeding, the log's stamps, the workers.
    serviceclock::setOffset(options.clockOffsetSeconds);

    const QDir dataDir(options.dataDir);
    if (!datafolder::create(dataDir.absolutePath())) {
        fprintf(stderr, "qor-service: cannot create %s\n", qPrintable(dataDir.absolutePath()));
        return 1;
    }
    servicelog::openFile(dataDir.filePath(QStringLiteral("service.log")));
    if (const int allowed = connectionsAllowed(options.maxConnections); allowed < options.maxConnections) {
        servicelog::write(QStringLiteral("open files allow only %1 connections").arg(allowed));
        options.maxConnections = allowed;
    }

    std::unique_ptr<Service> service;
    try {
        service = std::make_unique<Service>(options, dataDir.filePath(QStringLiteral("qor-service.db")),
                                            dataDir.filePath(QStringLiteral("files")));
        migrate(service->db);
        service->files.sweepUploads(referencedFiles(service->db));
        if (options.seedDemo)
            demo::seed(*service);
    } catch (const std::exception& failure) {
        servicelog::write(QStringLiteral("cannot start: %1").arg(QString::fromUtf8(failure.what())));
        return 1;
    }

    HttpServer server(*service);
    const int port = server.bind(options.host, options.port);
    if (port <= 0) {
        servicelog::write(QStringLiteral("cannot listen on %1").arg(authority(options.host, options.port)));
        return 1;
    }
    service->listenAuthority = authority(options.host, port);
    if (!isLoopbackHost(options.host))
        servicelog::write(QStringLiteral("warning: listening beyond this machine on %1").arg(options.host));
    TimeService timeService;
    const int timePort = timeService.bind(options.timeHost, options.timePort);
    if (timePort <= 0) {
        servicelog::write(
            QStringLiteral("cannot answer time requests on %1").arg(authority(options.timeHost, options.timePort)));
        return 1;
    }
    const QString timeAuthority = authority(options.timeHost, timePort);
    if (!isLoopbackHost(options.timeHost))
        servicelog::write(QStringLiteral("warning: telling the time beyond this machine on %1").arg(options.timeHost));
    timeService.start();
    std::unique_ptr<ClassChatter> chatter;
    if (options.classChatterSeconds > 0)
        chatter = std::make_unique<ClassChatter>(*service, options.classChatterSeconds);

    std::thread signalWatcher([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        servicelog::write(QStringLiteral("stopping on signal %1").arg(received));
        server.stop();
        timeService.stop();
    });

    // Tests and scripts read these two lines to learn the ports; they must leave at once.
    printf("listening on %s\n", qPrintable(service->listenAuthority));
    printf("time service on %s\n", qPrintable(timeAuthority));
    fflush(stdout);
    servicelog::write(
        QStringLiteral("listening on %1, data in %2").arg(service->listenAuthority, dataDir.absolutePath()));
    servicelog::write(
        QStringLiteral("answering SNTP on %1, clock offset %2 s").arg(timeAuthority).arg(options.clockOffsetSeconds));

    server.run();
    // run() returns only after stop(); should it ever return on its own, wake the watcher.
    pthread_kill(signalWatcher.native_handle(), SIGTERM);
    signalWatcher.join();
    servicelog::write(QStringLiteral("stopped"));
    return 0;
}

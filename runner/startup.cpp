#include "startup.h"

#include <QGuiApplication>
#include <QLibrary>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>

namespace {

using PreflightFn = int (*)(const QStringList&);
using AppMainFn = int (*)(QQmlApplicationEngine*, const QStringList&);
using InstallFn = void (*)();

int fail(const QString& line)
{
    std::fprintf(stderr, "qor: %s\n", qPrintable(line));
    return 1;
}

// The development aids (--route, --screenshot, ...) are a library next to the
// module in builds that have them; once loaded they install themselves into the
// module. Without them the module refuses their options.
void loadDevAids(const QString& programDir)
{
    QLibrary aids(programDir + QStringLiteral("/data/devaids"));
    if (!aids.load())
        return;
    if (auto install = reinterpret_cast<InstallFn>(aids.resolve("devAidsInstall")))
        install();
}

} // namespace

int runProgram(int& argc, char** argv, const Startup& startup)
{
    // The module's location is known before any Qt object exists, from the
    // program's own path; QLibrary adds the platform's suffix.
    QLibrary module(startup.programDir + QStringLiteral("/data/app"));
    if (!module.load())
        return fail(QStringLiteral("cannot load the application module: %1").arg(module.errorString()));
    auto preflight = reinterpret_cast<PreflightFn>(module.resolve("appPreflight"));
    auto appMain = reinterpret_cast<AppMainFn>(module.resolve("appMain"));
    if (!preflight || !appMain)
        return fail(QStringLiteral("the application module %1 has no entry point").arg(module.fileName()));
    loadDevAids(startup.programDir);

    // --help, --version and bad options end here, without a window.
    if (int code = preflight(startup.arguments); code >= 0)
        return code;

    // The web view shares its OpenGL context with the scene; the attribute must be
    // set before the application object exists. The web engine itself loads only
    // when a page first needs it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("qor"));
    QGuiApplication::setApplicationVersion(startup.version);
    // Ties the window to the installed desktop file (its icon and name under Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral(QOR_APP_ID));

    QQmlApplicationEngine engine;
    const int started = appMain(&engine, startup.arguments);
    if (started == -1)
        return 0; // another qor runs with this profile and took the command line
    if (int code = started; code != 0)
        return fail(QStringLiteral("the application module could not start (code %1)").arg(code));

    auto* window
        = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window)
        return fail(QStringLiteral("the main window could not be created"));

    // The scene is complete before the window is shown, so its first exposure
    // draws the first frame of the module rather than an empty window.
    if (startup.showMainWindow)
        startup.showMainWindow(window);
    else
        window->show();
    return app.exec();
}

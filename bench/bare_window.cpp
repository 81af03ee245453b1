// The bare Qt Quick window the start-up benchmark compares qor with: same Qt,
// same window size, one Rectangle. Prints the monotonic clock at its first frame
// and quits, unless it is asked to --stay (the idle benchmark's baseline).
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>
#include <ctime>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        Window {
            x: 10; y: 10; width: 1280; height: 720; title: "bare"
            Rectangle { anchors.centerIn: parent; width: 200; height: 200; color: "#2A6900" }
        })");
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    const bool stay = app.arguments().contains(QStringLiteral("--stay"));
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [stay] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("first-frame %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            if (!stay)
                QCoreApplication::exit(0);
        },
        Qt::SingleShotConnection);
    window->show();
    return app.exec();
}

// Player benchmark, measured in one process and one run:
//  * first frame: opening PlayVideoIndex on a local WebM until its first video
//    frame, against a bare MediaPlayer + VideoOutput on the same file. Both
//    open inside one window that is already showing, as the program opens its
//    pages; both are also measured each in a window of its own;
//  * quality switch: in VideoPlayerWindows, from choosing an already opened
//    quality until its first frame, against the page's first start (sources
//    known until the first frame).
//   player [RUNS]
#include "core/paths.h"
#include "median.h"
#include "root/myapp.h"
#include "video/videoplayerwindowsstate.h"
#include "video/videosourceprovider.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <algorithm>
#include <cstdio>

void qml_register_types_Qor();

namespace {

QString makeClip(const QTemporaryDir& dir, int height)
{
    const QString path = dir.filePath(QStringLiteral("clip-%1.webm").arg(height));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-y", "-f", "lavfi", "-i",
                  QStringLiteral("testsrc2=size=%1x%2:rate=25:duration=6").arg(height * 16 / 9).arg(height), "-f",
                  "lavfi", "-i", "sine=frequency=440:duration=6", "-shortest", "-deadline", "realtime", path});
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0 ? path : QString();
}

QVideoSink* sinkOf(QObject* root)
{
    // Items declared in a window have the window as their object parent.
    auto* output = root->findChild<QQuickItem*>(QStringLiteral("videoOutput"));
    return output ? output->property("videoSink").value<QVideoSink*>() : nullptr;
}

// Milliseconds from `start` until the sink shows a valid frame `height` lines
// high (any height when 0); -1 after 20 s.
double untilFrame(QVideoSink* sink, const QElapsedTimer& start, int height = 0)
{
    double at = -1;
    QEventLoop loop;
    const auto connection = QObject::connect(sink, &QVideoSink::videoFrameChanged, &loop, [&](const QVideoFrame& f) {
        if (f.isValid() && (height == 0 || f.height() == height)) {
            at = start.nsecsElapsed() / 1e6;
            loop.quit();
        }
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return at;
}

// Runs the event loop for `ms` milliseconds.
void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Creates `qml` and waits for its first frame: as a window of its own when
// `host` is null, else as an item inside the host window (as the program opens
// its pages in its one window).
double firstFrame(QQmlEngine& engine, const QByteArray& qml, QQuickItem* host = nullptr)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    QElapsedTimer start;
    start.start();
    std::unique_ptr<QObject> created(component.beginCreate(engine.rootContext()));
    if (!created) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return -1;
    }
    if (auto* item = qobject_cast<QQuickItem*>(created.get()); item && host)
        item->setParentItem(host);
    component.completeCreate();
    const double at = untilFrame(sinkOf(created.get()), start);
    created.reset();
    // The media engine takes its pipeline down in the background: let it
    // finish before the next one starts.
    settle(500);
    return at;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 9;
    QTemporaryDir dir;
    paths::setRoot(dir.path());
    QQuickStyle::setStyle(QStringLiteral("Material"));
    qml_register_types_Qor();
    MyApp::registerProviders();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    const QString low = makeClip(dir, 360), high = makeClip(dir, 720);
    if (low.isEmpty() || high.isEmpty()) {
        std::fprintf(stderr, "player: ffmpeg could not make the clips\n");
        return 1;
    }

    const QByteArray file = high.toUtf8();
    const QByteArray bareWindow = "import QtQuick\nimport QtMultimedia\n"
                                  "Window { width: 1280; height: 720; visible: true\n"
                                  "  MediaPlayer { source: \"file://"
        + file
        + "\"; videoOutput: out\n"
          "    audioOutput: AudioOutput {}\n    Component.onCompleted: play() }\n"
          "  VideoOutput { id: out; objectName: \"videoOutput\"; anchors.fill: parent } }";
    const QByteArray pageWindow = "import QtQuick\nimport QtQuick.Controls\nimport Qor\n"
                                  "ApplicationWindow { width: 1280; height: 720; visible: true\n"
                                  "  PlayVideoIndex { anchors.fill: parent; path: \""
        + file + "\" } }";
    const QByteArray bareItem = "import QtQuick\nimport QtMultimedia\n"
                                "Item { width: 1280; height: 720\n"
                                "  MediaPlayer { source: \"file://"
        + file
        + "\"; videoOutput: out\n"
          "    audioOutput: AudioOutput {}\n    Component.onCompleted: play() }\n"
          "  VideoOutput { id: out; objectName: \"videoOutput\"; anchors.fill: parent } }";
    const QByteArray pageItem = "import Qor\nPlayVideoIndex { width: 1280; height: 720; path: \"" + file + "\" }";

    // The program's one window, already showing when a page opens.
    QQmlComponent hostComponent(&engine);
    hostComponent.setData("import QtQuick\nimport QtQuick.Controls\n"
                          "ApplicationWindow { width: 1280; height: 720; visible: true }",
                          QUrl());
    std::unique_ptr<QObject> hostWindow(hostComponent.create());
    auto* host = hostWindow ? hostWindow->property("contentItem").value<QQuickItem*>() : nullptr;
    if (!host) {
        std::fprintf(stderr, "player: no host window: %s\n", qPrintable(hostComponent.errorString()));
        return 1;
    }

    std::vector<double> qorTimes, bareTimes, qorWindowTimes, bareWindowTimes;
    firstFrame(engine, bareWindow); // warm-up: the media engine's first load
    firstFrame(engine, pageWindow);
    firstFrame(engine, pageItem, host);
    for (int i = 0; i < runs; ++i) {
        bareTimes.push_back(firstFrame(engine, bareItem, host));
        qorTimes.push_back(firstFrame(engine, pageItem, host));
        bareWindowTimes.push_back(firstFrame(engine, bareWindow));
        qorWindowTimes.push_back(firstFrame(engine, pageWindow));
    }
    hostWindow.reset();

    std::vector<double> starts, switches;
    auto* sources = MyApp::instance()->provider<VideoSourceProvider>();
    const QByteArray windowsPage
        = "import QtQuick\nimport QtQuick.Controls\nimport Qor\n"
          "ApplicationWindow { width: 1280; height: 720; visible: true\n"
          "  VideoPlayerWindowsState { id: state; objectName: \"state\"; sourceProvider: VideoSourceProvider }\n"
          "  PlayerView { anchors.fill: parent; controller: state.controller } }";
    for (int i = 0; i <= runs; ++i) {
        QQmlComponent component(&engine);
        component.setData(windowsPage, QUrl());
        std::unique_ptr<QObject> window(component.create());
        auto* state = window->findChild<VideoPlayerWindowsState*>(QStringLiteral("state"));
        sources->setVideoUrls(
            {{QUrl::fromLocalFile(low).toString(), "360"}, {QUrl::fromLocalFile(high).toString(), "720"}});
        QElapsedTimer start;
        start.start();
        state->playSources();
        const double first = untilFrame(sinkOf(window.get()), start, 360);
        settle(1000);
        start.restart();
        sources->setQuality(sources->videoUrls()->at(1));
        const double switched = untilFrame(sinkOf(window.get()), start, 720);
        if (i > 0) { // the first round warms the page up
            starts.push_back(first);
            switches.push_back(switched);
        }
    }

    auto list = [](const std::vector<double>& v) {
        QStringList out;
        for (double x : v)
            out << QString::number(x, 'f', 1);
        return out.join(QLatin1Char(' ')).toStdString();
    };
    const double q = median(qorTimes), b = median(bareTimes), s = median(switches), f = median(starts);
    std::printf("first frame of a local WebM (ms), %d runs each, alternating\n", runs);
    std::printf(" opened in the program's window (as the program opens the page)\n");
    std::printf("  PlayVideoIndex:             median %.1f  [%s]\n", q, list(qorTimes).c_str());
    std::printf("  MediaPlayer + VideoOutput:  median %.1f  [%s]\n", b, list(bareTimes).c_str());
    // These two are shown for reference only and carry no target: a run where
    // the engine never showed a frame (it happens to the bare player too, about
    // once in twenty window openings here) is counted, not measured.
    auto shown = [](std::vector<double> v) {
        std::erase_if(v, [](double x) { return x < 0; });
        return v;
    };
    const double qw = median(shown(qorWindowTimes)), bw = median(shown(bareWindowTimes));
    std::printf(" each in a new window (the page's app bar is drawn in a fresh context first)\n");
    std::printf("  PlayVideoIndex:             median %.1f  [%s]\n", qw, list(qorWindowTimes).c_str());
    std::printf("  MediaPlayer + VideoOutput:  median %.1f  [%s]  ratio %.2f\n", bw, list(bareWindowTimes).c_str(),
                bw > 0 ? qw / bw : 0.0);
    std::printf("VideoPlayerWindows (ms), %d runs\n", runs);
    std::printf("  first start (two qualities opened, first frame): median %.1f  [%s]\n", f, list(starts).c_str());
    std::printf("  switch to the opened 720 quality, first frame:   median %.1f  [%s]\n", s, list(switches).c_str());
    const bool valid = q > 0 && b > 0 && s > 0 && f > 0
        && std::none_of(qorTimes.begin(), qorTimes.end(), [](double x) { return x < 0; })
        && std::none_of(bareTimes.begin(), bareTimes.end(), [](double x) { return x < 0; })
        && std::none_of(switches.begin(), switches.end(), [](double x) { return x < 0; });
    if (!valid) {
        std::fprintf(stderr, "player: a run never showed a frame\n");
        return 1;
    }
    std::printf("bench player.first_frame ratio=%.2f target<=1.3\n", q / b);
    std::printf("bench player.quality_switch ratio=%.2f target<=1.5\n", s / f);
    return 0;
}

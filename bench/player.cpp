// Player benchmark, measured in one process and one run:
//  * first frame: opening PlayVideoIndex on a local WebM until its first video
//    frame, against a bare MediaPlayer + VideoOutput window on the same file;
//  * quality switch: in VideoPlayerWindows, from choosing an already opened
//    quality until its first frame, against the page's first start (sources
//    known until the first frame).
//   player [RUNS]
#include "myapp.h"
#include "platform/paths.h"
#include "player/videoplayerwindowsstate.h"
#include "providers/videosourceprovider.h"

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

double firstFrame(QQmlEngine& engine, const QByteArray& qml)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    QElapsedTimer start;
    start.start();
    std::unique_ptr<QObject> window(component.create());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return -1;
    }
    const double at = untilFrame(sinkOf(window.get()), start);
    window.reset();
    // The media engine takes its pipeline down in the background: let it
    // finish before the next window starts one.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return at;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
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
    MyApp::registerProviders("Qor");
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    const QString low = makeClip(dir, 360), high = makeClip(dir, 720);
    if (low.isEmpty() || high.isEmpty()) {
        std::fprintf(stderr, "player: ffmpeg could not make the clips\n");
        return 1;
    }

    const QByteArray bare = "import QtQuick\nimport QtMultimedia\n"
                            "Window { width: 1280; height: 720; visible: true\n"
                            "  MediaPlayer { source: \"file://" + high.toUtf8() + "\"; videoOutput: out\n"
                            "    audioOutput: AudioOutput {}\n    Component.onCompleted: play() }\n"
                            "  VideoOutput { id: out; objectName: \"videoOutput\"; anchors.fill: parent } }";
    const QByteArray page = "import QtQuick\nimport QtQuick.Controls\nimport Qor\n"
                            "ApplicationWindow { width: 1280; height: 720; visible: true\n"
                            "  PlayVideoIndex { anchors.fill: parent; path: \"" + high.toUtf8() + "\" } }";
    std::vector<double> qorTimes, bareTimes;
    firstFrame(engine, bare); // warm-up: the media engine's first load
    firstFrame(engine, page);
    for (int i = 0; i < runs; ++i) {
        bareTimes.push_back(firstFrame(engine, bare));
        qorTimes.push_back(firstFrame(engine, page));
    }

    std::vector<double> starts, switches;
    auto* sources = MyApp::instance()->provider<VideoSourceProvider>();
    const QByteArray windowsPage = "import QtQuick\nimport QtQuick.Controls\nimport Qor\n"
                                   "ApplicationWindow { width: 1280; height: 720; visible: true\n"
                                   "  VideoPlayerWindowsState { id: state; objectName: \"state\" }\n"
                                   "  PlayerView { anchors.fill: parent; controller: state.controller } }";
    for (int i = 0; i <= runs; ++i) {
        QQmlComponent component(&engine);
        component.setData(windowsPage, QUrl());
        std::unique_ptr<QObject> window(component.create());
        auto* state = window->findChild<VideoPlayerWindowsState*>(QStringLiteral("state"));
        sources->setVideoUrls({{QUrl::fromLocalFile(low).toString(), "360"}, {QUrl::fromLocalFile(high).toString(), "720"}});
        QElapsedTimer start;
        start.start();
        state->playSources();
        const double first = untilFrame(sinkOf(window.get()), start, 360);
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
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
    std::printf("  PlayVideoIndex:             median %.1f  [%s]\n", q, list(qorTimes).c_str());
    std::printf("  MediaPlayer + VideoOutput:  median %.1f  [%s]\n", b, list(bareTimes).c_str());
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

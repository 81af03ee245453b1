// The playing pages and the player component as the user meets them: real
// pages, the real media engine, clicks on the controls and the sheets.
#include "support/playersession.h"
#include "support/windowdriver.h"
#include "video/playercontrols.h"
#include "video/playvideoindexstate.h"
#include "video/videoplayerwindowsstate.h"
#include "video/videosourceprovider.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

void qml_register_types_Qor();

// How many connections a signal has: the bindings that read a property
// notified by it each hold one.
struct Listeners : QObject
{
    static int of(QObject* object, const char* signal) { return static_cast<Listeners*>(object)->receivers(signal); }
};

class PlayerPagesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(m_session.service.isRunning(), qPrintable(m_session.service.error()));
        // The engine starts with the first player; its log shows which web source it picks.
        QVERIFY(m_engineLogDir.isValid());
        qputenv("GST_DEBUG", "curlhttpsrc:4,souphttpsrc:4");
        qputenv("GST_DEBUG_NO_COLOR", "1");
        qputenv("GST_DEBUG_FILE", QFile::encodeName(m_engineLogDir.filePath(QStringLiteral("engine.log"))));
        QVERIFY(m_session.signIn());
        QQuickStyle::setStyle(QStringLiteral("Material"));
        qml_register_types_Qor();
        MyApp::registerProviders();
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        m_clip = m_session.makeClip(QStringLiteral("lesson.webm"), 8);
        QVERIFY(!m_clip.isEmpty());
    }

    void storedVideoWithItsControlsAndSheets()
    {
        std::unique_ptr<QQuickWindow> window(
            load(QStringLiteral("PlayVideoIndex { anchors.fill: parent; path: \"%1\" }").arg(m_clip)));
        QVERIFY(window);
        auto* page = window->findChild<PlayVideoIndexState*>();
        QTRY_VERIFY_WITH_TIMEOUT(page->controller() && page->controller()->source()->value().playing, 10000);
        SourceController* source = page->controller()->source();
        QVERIFY(item(window.get(), "materialDesktopControls")); // the standard build on Linux
        auto* controls = window->findChild<PlayerControls*>();

        // A position report, many a second, reaches only the bindings on the
        // position; before it had a signal of its own, it reached all of them.
        const int onPosition = Listeners::of(controls, SIGNAL(positionChanged()));
        const int all = onPosition + Listeners::of(controls, SIGNAL(changed()));
        qInfo("bindings reached by a position report: %d of the controls' %d", onPosition, all);
        QVERIFY(onPosition > 0 && onPosition * 3 < all);

        // The first click on hidden controls only shows them. The pointer rests
        // where it will click, so the click itself is no movement.
        QQuickItem* centre = item(window.get(), "centerArea");
        QTest::mouseMove(window.get(),
                         centre->mapToScene(QPointF(centre->width() / 2, centre->height() / 2)).toPoint());
        QTRY_VERIFY_WITH_TIMEOUT(controls->hidden(), 5000);
        click(window.get(), "centerArea");
        QVERIFY(!controls->hidden());
        QVERIFY(source->value().playing);

        // Options, then the speed sheet with the standard build's title.
        click(window.get(), "optionsButton");
        QTRY_VERIFY(find(window.get(), "optionsDialog"));
        QCOMPARE(item(window.get(), "option0")->property("text").toString(), QStringLiteral("Playback speed"));
        click(window.get(), "option0");
        QTRY_VERIFY(find(window.get(), "playbackSpeedDialog"));
        QVERIFY(item(window.get(), "speed1.0")->property("highlighted").toBool());
        click(window.get(), "speed1.5");
        QTRY_COMPARE(source->value().speed, 1.5);
        QTRY_VERIFY(!find(window.get(), "playbackSpeedDialog"));

        // Full screen and back with Escape.
        controls->cancelAndRestartTimer();
        click(window.get(), "fullScreenButton");
        QTRY_VERIFY(page->controller()->fullScreen());
        // The same player has moved onto the full-screen page.
        QTRY_VERIFY(item(window.get(), "playerWithControls")->parentItem() != item(window.get(), "playerView"));
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!page->controller()->fullScreen());
        QTRY_COMPARE(item(window.get(), "playerWithControls")->parentItem(), item(window.get(), "playerView"));
    }

    // The player's keys, each from the same state: paused at 15 s, half
    // volume, normal speed, in the page.
    void playerKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addColumn<double>("expected");
        QTest::newRow("Space plays") << int(Qt::Key_Space) << " "
                                     << "playing" << 1.0;
        QTest::newRow("K plays") << int(Qt::Key_K) << "k"
                                 << "playing" << 1.0;
        QTest::newRow("Left seeks back") << int(Qt::Key_Left) << ""
                                         << "position" << 5000.0;
        QTest::newRow("J seeks back") << int(Qt::Key_J) << "j"
                                      << "position" << 5000.0;
        QTest::newRow("Right seeks on") << int(Qt::Key_Right) << ""
                                        << "position" << 25000.0;
        QTest::newRow("L seeks on") << int(Qt::Key_L) << "l"
                                    << "position" << 25000.0;
        QTest::newRow("Up is louder") << int(Qt::Key_Up) << ""
                                      << "volume" << 0.6;
        QTest::newRow("Down is softer") << int(Qt::Key_Down) << ""
                                        << "volume" << 0.4;
        QTest::newRow("M mutes") << int(Qt::Key_M) << "m"
                                 << "volume" << 0.0;
        QTest::newRow("< is slower") << int(Qt::Key_Less) << "<"
                                     << "speed" << 0.75;
        QTest::newRow("> is faster") << int(Qt::Key_Greater) << ">"
                                     << "speed" << 1.25;
        QTest::newRow("F is full screen") << int(Qt::Key_F) << "f"
                                          << "fullScreen" << 1.0;
    }
    void playerKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, what);
        QFETCH(double, expected);
        if (m_longClip.isEmpty())
            m_longClip = m_session.makeClip(QStringLiteral("long.webm"), 40);
        QVERIFY(!m_longClip.isEmpty());
        std::unique_ptr<QQuickWindow> window(
            load(QStringLiteral("PlayVideoIndex { anchors.fill: parent; path: \"%1\" }").arg(m_longClip)));
        QVERIFY(window);
        auto* page = window->findChild<PlayVideoIndexState*>();
        QTRY_VERIFY_WITH_TIMEOUT(page->controller() && page->controller()->source()->value().playing, 10000);
        SourceController* source = page->controller()->source();
        source->pause();
        source->seekTo(15000);
        source->setVolume(0.5);
        QTRY_VERIFY(!source->value().playing);
        QTRY_VERIFY(qAbs(source->value().position - 15000) < 300);
        // The window hands the keyboard to the page, as the program's does.
        item(window.get(), "playVideoIndex")->forceActiveFocus();

        QTest::sendKeyEvent(QTest::Click, window.get(), Qt::Key(key), text,
                            key == Qt::Key_Less || key == Qt::Key_Greater ? Qt::ShiftModifier : Qt::NoModifier);
        const auto now = [&]() -> double {
            const SourceValue v = source->value();
            if (what == QLatin1String("playing"))
                return v.playing;
            if (what == QLatin1String("position"))
                return v.position;
            if (what == QLatin1String("volume"))
                return v.volume;
            if (what == QLatin1String("speed"))
                return v.speed;
            return page->controller()->fullScreen();
        };
        // A seek lands within a few frames of where it was asked to.
        const double within = what == QLatin1String("position") ? 300 : 0.001;
        QTRY_VERIFY2(qAbs(now() - expected) < within, qPrintable(QString::number(now())));
    }

    void controlSetFollowsThePlatform_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("controls");
        QTest::addColumn<bool>("veil");
        QTest::newRow("linux") << "linux"
                               << "materialDesktopControls" << true;
        QTest::newRow("android") << "android"
                                 << "materialControls" << true;
        QTest::newRow("ios") << "ios"
                             << "iosStyleControls" << false;
    }
    void controlSetFollowsThePlatform()
    {
        QFETCH(QString, platform);
        QFETCH(QString, controls);
        QFETCH(bool, veil);
        std::unique_ptr<QQuickWindow> window(load(
            QStringLiteral("Item { anchors.fill: parent\n"
                           "  PlayVideoIndexState { id: state; path: \"%1\"; Component.onCompleted: open() }\n"
                           "  PlayerView { anchors.fill: parent; controller: state.controller; platform: \"%2\" } }")
                .arg(m_clip, platform)));
        QTRY_VERIFY_WITH_TIMEOUT(item(window.get(), controls), 10000);
        auto* rules = window->findChild<PlayerControls*>();
        QCOMPARE(rules->skipSeconds(), platform == "ios" ? 15 : 10);
        rules->cancelAndRestartTimer();
        QTest::qWait(400);
        QCOMPARE(itemtree::firstNamed(window->contentItem(), "veil", false)->isVisible(), veil);
        if (platform == "android")
            QVERIFY(item(window.get(), "backButton")->isVisible());
    }

    void hostedClassWithQualityAndSpeed()
    {
        std::unique_ptr<QQuickWindow> window(
            load(QStringLiteral("VideoPlayerWindows { anchors.fill: parent; isYoutube: false; videoId: 1 }")));
        auto* page = window->findChild<VideoPlayerWindowsState*>();
        QTRY_VERIFY_WITH_TIMEOUT(page->controller() && page->controller()->source()->value().playing, 10000);
        QVERIFY(page->controller()->desktopBuild());
        QVERIFY(item(window.get(), "materialDesktopControls"));
        auto* rules = window->findChild<PlayerControls*>();
        rules->cancelAndRestartTimer();
        click(window.get(), "optionsButton");
        QTRY_VERIFY(item(window.get(), "option1"));
        QCOMPARE(item(window.get(), "option0")->property("text").toString(), QStringLiteral("Playback Speed"));
        QCOMPARE(item(window.get(), "option1")->property("text").toString(), QStringLiteral("Video Quality"));
        click(window.get(), "option1");
        QTRY_VERIFY(item(window.get(), "quality720"));
        QVERIFY(item(window.get(), "quality360")->property("highlighted").toBool());
        QSignalSpy switched(page, &VideoPlayerWindowsState::switched);
        click(window.get(), "quality720");
        QTRY_COMPARE_WITH_TIMEOUT(switched.count(), 1, 10000);
        QCOMPARE(MyApp::instance()->provider<VideoSourceProvider>()->selected()->quality, QStringLiteral("720"));
        QCOMPARE(page->controller()->source(), page->sources()[1]);
        // The new control set is bound to the new controller.
        QTRY_COMPARE(window->findChild<PlayerControls*>()->controller(), page->controller());

        // Both qualities came through the curl source, never the libsoup one
        // whose teardown can crash while a source is released.
        QFile log(m_engineLogDir.filePath(QStringLiteral("engine.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray engineLog = log.readAll();
        QVERIFY(engineLog.contains("lesson-360.mp4") && engineLog.contains("lesson-720.mp4"));
        QVERIFY(engineLog.contains("curlhttpsrc"));
        QVERIFY(!engineLog.contains("souphttpsrc"));
    }

private:
    QString m_longClip;
    QQuickWindow* load(const QString& body) { return windowdriver::loadWindow(m_engine, body); }

    // The visible object of that name: an item anywhere in the window's item
    // tree (the overlay with the sheets included), or a popup.
    static QObject* find(QQuickWindow* window, const QString& name)
    {
        if (QQuickItem* found = itemtree::firstNamed(window->contentItem(), name))
            return found;
        for (QObject* o : window->contentItem()->findChildren<QObject*>(name)) {
            if (o->property("visible").toBool())
                return o;
        }
        return nullptr;
    }
    static QQuickItem* item(QQuickWindow* window, const QString& name)
    {
        return qobject_cast<QQuickItem*>(find(window, name));
    }
    static void click(QQuickWindow* window, const QString& name)
    {
        QQuickItem* target = item(window, name);
        QVERIFY2(target, qPrintable(name));
        // Sheets slide in: click once the target has stopped moving, or a busy
        // machine clicks where it was a moment ago.
        const auto centre = [target] { return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)); };
        // A sheet may wait a frame before it starts sliding: it must rest for
        // longer than its 200 ms entrance.
        QPointF last = centre();
        for (int still = 0, rounds = 0; still < 6 && rounds < 100; ++rounds) {
            QTest::qWait(50);
            still = centre() == last ? still + 1 : 0;
            last = centre();
        }
        QTest::mouseClick(window, Qt::LeftButton, {}, centre().toPoint());
    }

    QTemporaryDir m_engineLogDir;
    PlayerSession m_session;
    QQmlEngine m_engine;
    QString m_clip;
};

QTEST_MAIN(PlayerPagesTest)
#include "tst_playerpages.moc"

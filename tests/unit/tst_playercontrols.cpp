// The rules of the control sets, driven against a fake source: skips, mute,
// the speed after a skip, play/pause at the end, the first click, the seek bar,
// the sheets and the hide timer.
#include "video/playbackcontroller.h"
#include "video/playercontrols.h"

#include <QtTest>

// A source that only records what it is asked to do.
class FakeSource : public SourceController
{
public:
    // Tests write these fields directly, which emits nothing. Where the controls have to react to
    // the change, the test emits valueChanged() itself.
    SourceValue v;
    // Targets are kept in call order, so comparing the whole list also proves that no extra seek
    // was made.
    QList<qint64> seeks;
    int plays = 0, pauses = 0, initializations = 0;

    // Runs through without suspending. As in the other calls here that emit valueChanged(), the
    // state is updated first, so a listener that reads value() sees the new one.
    QCoro::Task<bool> initialize() override
    {
        ++initializations;
        v.initialized = true;
        emit valueChanged();
        co_return true;
    }
    void play() override
    {
        ++plays;
        v.playing = true;
        emit valueChanged();
    }
    void pause() override
    {
        ++pauses;
        v.playing = false;
        emit valueChanged();
    }
    // The position jumps at once, whereas a real engine would need time, so tests can check right
    // after the call.
    void seekTo(qint64 ms) override
    {
        seeks << ms;
        v.position = ms;
        emit valueChanged();
    }
    void setLooping(bool) override {}
    void setVolume(double volume) override
    {
        v.volume = volume;
        emit valueChanged();
    }
    void setPlaybackSpeed(double speed) override
    {
        v.speed = speed;
        emit valueChanged();
    }
    // Emits no signal, unlike play() or seekTo().
    void release() override { v.initialized = false; }
    SourceValue value() const override { return v; }
};

// One control set over a fake source, started and with its controls shown.
struct Rig
{
    // The order of these members matters. The controller points to the source, and the controls
    // point to the controller and the notifier; members are destroyed in reverse, so each user
    // goes before what it points to.
    FakeSource source;
    PlaybackController controller;
    PlayerNotifier notifier;
    PlayerControls controls;

    explicit Rig(PlayerSettings settings, PlayerControls::Style style = PlayerControls::MaterialDesktop)
        : controller(&source, settings)
    {
        // Ready and playing, halfway through a minute.
        source.v.initialized = true;
        // Set before the controls are attached, so these values are in place when start() runs and
        // no signal is needed for them.
        source.v.playing = true;
        source.v.position = 30000;
        source.v.duration = 60000;
        controls.setController(&controller);
        controls.setNotifier(&notifier);
        controls.setStyle(style);
        controls.start();
        // After start() alone the controls stay hidden for about 200 ms. This call shows them at
        // once and starts the hide timer.
        controls.cancelAndRestartTimer();
    }
};

class PlayerControlsTest : public QObject
{
    Q_OBJECT
private slots:
    void skips_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<qint64>("target");
        const int desktop = PlayerControls::MaterialDesktop, ios = PlayerControls::IosStyle;
        QTest::newRow("back 10 s") << desktop << qint64(30000) << false << qint64(20000);
        // 4321 - 10000 is negative and is held at 0. In the forward rows 55500 + 10000 is held at
        // the duration, 60000.
        QTest::newRow("back within the first 10 s lands at 0") << desktop << qint64(4321) << false << qint64(0);
        QTest::newRow("forward 10 s") << desktop << qint64(30000) << true << qint64(40000);
        QTest::newRow("forward within the last 10 s lands at the end")
            << desktop << qint64(55500) << true << qint64(60000);
        // The iOS set uses 15 s although the settings are the desktop ones, so the length of a
        // skip follows the style.
        QTest::newRow("iOS skips 15 s back") << ios << qint64(30000) << false << qint64(15000);
        QTest::newRow("iOS forward clamps") << ios << qint64(50000) << true << qint64(60000);
    }
    void skips()
    {
        QFETCH(int, style);
        QFETCH(qint64, position);
        QFETCH(bool, forward);
        QFETCH(qint64, target);
        Rig rig(PlayerSettings::desktop(), PlayerControls::Style(style));
        // No valueChanged() goes out here, so the skip must start from the source's current value.
        // A position cached from the Rig's 30 s would give the wrong target.
        rig.source.v.position = position;
        forward ? rig.controls.skipForward() : rig.controls.skipBack();
        // Exactly one seek is allowed, and a skip leaves the controls visible.
        QCOMPARE(rig.source.seeks, QList<qint64>{target});
        QVERIFY(!rig.controls.hidden());
    }

    void speedAfterSkip_data()
    {
        QTest::addColumn<bool>("desktopBuild");
        QTest::addColumn<int>("style");
        QTest::addColumn<double>("expected");
        // The outcome depends on both settings and style: the standard settings return to 1.0 with
        // the two Material styles, but the iOS style keeps 1.5 under the same settings.
        QTest::newRow("desktop build keeps the chosen speed") << true << int(PlayerControls::MaterialDesktop) << 1.5;
        QTest::newRow("standard build goes back to 1.0") << false << int(PlayerControls::MaterialDesktop) << 1.0;
        QTest::newRow("Material set of the standard build") << false << int(PlayerControls::Material) << 1.0;
        QTest::newRow("iOS set keeps its own choice") << false << int(PlayerControls::IosStyle) << 1.5;
    }
    void speedAfterSkip()
    {
        QFETCH(bool, desktopBuild);
        QFETCH(int, style);
        QFETCH(double, expected);
        Rig rig(desktopBuild ? PlayerSettings::desktop() : PlayerSettings::standard(), PlayerControls::Style(style));
        // Follows the order of a real choice: the sheet opens, a speed is picked, the sheet
        // closes. Only then is the skip made.
        rig.controls.sheetOpened();
        rig.controls.speedChosen(1.5);
        rig.controls.speedSheetClosed();
        QCOMPARE(rig.source.v.speed, 1.5);
        rig.controls.skipForward();
        QTest::qWait(PlayerSettings::kSpeedAfterSkipMs / 2);
        QCOMPARE(rig.source.v.speed, 1.5); // not before the second has passed
        QTRY_COMPARE_WITH_TIMEOUT(rig.source.v.speed, expected, 2000);
        QTest::qWait(100);
        QCOMPARE(rig.source.v.speed, expected);
    }

    void muteRemembersTheVolume()
    {
        Rig rig(PlayerSettings::desktop());
        // Written without a signal, so mute() has to read the volume from the source when it is
        // called. It remembers 0.7 before setting 0, and the second call puts 0.7 back.
        rig.source.v.volume = 0.7;
        rig.controls.mute();
        QCOMPARE(rig.source.v.volume, 0.0);
        QVERIFY(rig.controls.muted());
        rig.controls.mute();
        QCOMPARE(rig.source.v.volume, 0.7);
    }

    void unmuteWithoutEarlierVolumeGivesHalf()
    {
        Rig rig(PlayerSettings::standard());
        rig.source.v.volume = 0;
        // mute() is a toggle that goes by the current volume. At 0 the first call already unmutes,
        // and with no remembered volume to return to it picks 0.5.
        rig.controls.mute();
        QCOMPARE(rig.source.v.volume, 0.5);
    }

    void playAtTheEndStartsAgainFromZero()
    {
        Rig rig(PlayerSettings::standard());
        // Finished here means stopped with the position at the duration, 60000. The signal below
        // lets the controls notice it.
        rig.source.v.playing = false;
        rig.source.v.position = 60000;
        emit rig.source.valueChanged();
        QVERIFY(rig.controls.finished());
        rig.controls.playPause();
        QCOMPARE(rig.source.seeks, QList<qint64>{0});
        // One press both seeks to 0 and plays. The fake reports playing at once, so the next press
        // is a pause.
        QCOMPARE(rig.source.plays, 1);
        // Pausing shows the controls and keeps them.
        rig.controls.playPause();
        QCOMPARE(rig.source.pauses, 1);
        QVERIFY(!rig.controls.hidden());
    }

    // While playing, the engine reports the position many times a second: those
    // reports reach only the position's bindings, unless the end is reached.
    void positionTicksNotifyOnlyThePosition()
    {
        Rig rig(PlayerSettings::standard());
        // Moves away from the Rig's 30 s before the spies exist, so that this first change is not
        // counted.
        rig.source.v.position = 1000;
        emit rig.source.valueChanged();
        QSignalSpy all(&rig.controls, &PlayerControls::changed);
        QSignalSpy position(&rig.controls, &PlayerControls::positionChanged);
        const QString before = rig.controls.positionText();
        rig.source.v.position = 31000;
        emit rig.source.valueChanged();
        QCOMPARE(position.count(), 1);
        QCOMPARE(all.count(), 0);
        QVERIFY(rig.controls.positionText() != before);
        emit rig.source.valueChanged(); // nothing new
        // The sum is still 1 from the tick before: a report with the same values raises neither
        // signal.
        QCOMPARE(position.count() + all.count(), 1);
        // The play state affects more than the position, so this goes out through changed().
        rig.source.v.playing = false;
        emit rig.source.valueChanged();
        QCOMPARE(all.count(), 1);
        // Only the position differs here, yet changed() is raised as well, because reaching the
        // end turns finished() on.
        rig.source.v.position = rig.source.v.duration;
        emit rig.source.valueChanged();
        QCOMPARE(all.count(), 2);
        QVERIFY(rig.controls.finished());
    }

    void playOnAnUnopenedSourceOpensItFirst()
    {
        Rig rig(PlayerSettings::standard());
        rig.source.v.initialized = false;
        rig.source.v.playing = false;
        rig.controls.playPause();
        // playPause() has to wait for initialize() before it plays, and that wait may pass through
        // the event loop, so the check polls. The count below makes sure that the source was
        // opened only once.
        QTRY_COMPARE(rig.source.plays, 1);
        QCOMPARE(rig.source.initializations, 1);
    }

    void firstClickOnHiddenControlsOnlyShowsThem()
    {
        Rig rig(PlayerSettings::desktop());
        // The notifier holds the hidden state that the controls read, so setting it here hides
        // them without waiting for a timer.
        rig.notifier.setHideStuff(true);
        rig.controls.centerClicked();
        QVERIFY(!rig.controls.hidden());
        // Neither counter can go down, so a sum of 0 proves that there was no play and no pause.
        QCOMPARE(rig.source.plays + rig.source.pauses, 0);
        // Shown and playing: a click hides them again, still without pausing.
        rig.controls.centerClicked();
        QVERIFY(rig.controls.hidden());
        QCOMPARE(rig.source.pauses, 0);
        // Shown and paused: a click plays and hides.
        rig.source.v.playing = false;
        emit rig.source.valueChanged();
        // The click before hid the controls, so they are shown again first; otherwise the next
        // click would only reveal them.
        rig.controls.cancelAndRestartTimer();
        rig.controls.centerClicked();
        QCOMPARE(rig.source.plays, 1);
        QVERIFY(rig.controls.hidden());
    }

    void controlsShowAfterStartAndHideAfterTheBuildsDelay()
    {
        QCOMPARE(PlayerSettings::desktop().hideAfterMs, 2500);
        QCOMPARE(PlayerSettings::standard().hideAfterMs, 3000);
        // Built by hand because Rig shows the controls at once, which would skip the delay after
        // start() that is checked here.
        FakeSource source;
        PlaybackController controller(&source, PlayerSettings::desktop());
        PlayerNotifier notifier;
        PlayerControls controls;
        controls.setController(&controller);
        controls.setNotifier(&notifier);
        QVERIFY(controls.hidden());
        controls.start();
        QTRY_VERIFY_WITH_TIMEOUT(!controls.hidden(), 1000); // 200 ms after the start
        // 1.5 s is within the desktop delay of 2.5 s, so the controls must still be there. The
        // check after next allows up to 2 s more for them to hide.
        QTest::qWait(1500);
        QVERIFY(!controls.hidden());
        QTRY_VERIFY_WITH_TIMEOUT(controls.hidden(), 2000);
        // Removed controls stop their timers: nothing fires any more.
        controls.cancelAndRestartTimer();
        controls.stop();
        // Longer than the 2.5 s delay, so a timer that survived stop() would have hidden the
        // controls by now.
        QTest::qWait(2800);
        QVERIFY(!controls.hidden());
    }

    void sheetsHoldTheControlsUntilClosedWhilePlaying()
    {
        Rig rig(PlayerSettings::desktop());
        rig.controls.sheetOpened();
        // Again past the 2.5 s delay: an open sheet holds the controls. Closing it while the video
        // plays starts the countdown afresh, which is why the next wait allows 3.5 s.
        QTest::qWait(2800);
        QVERIFY(!rig.controls.hidden());
        rig.controls.optionsClosed();
        QTRY_VERIFY_WITH_TIMEOUT(rig.controls.hidden(), 3500);
    }

    void fullScreenButton()
    {
        Rig rig(PlayerSettings::desktop());
        // Switching hides the controls at once and brings them back by timer, so only their return
        // is polled.
        rig.controls.fullScreenPressed();
        QVERIFY(rig.controller.fullScreen());
        QVERIFY(rig.controls.hidden());
        QTRY_VERIFY_WITH_TIMEOUT(!rig.controls.hidden(), 1000); // 300 ms later
        rig.controls.fullScreenPressed();
        QVERIFY(!rig.controller.fullScreen());
    }

    void seekBar()
    {
        Rig rig(PlayerSettings::desktop());
        // The argument is a fraction of the bar: 0.25 * 60000 = 15000. The 1.7 below is held at
        // 1.0, the full duration.
        rig.controls.barPressed(0.25);
        QCOMPARE(rig.source.seeks.last(), qint64(15000));
        rig.controls.barPressed(1.7); // beyond the bar
        QCOMPARE(rig.source.seeks.last(), qint64(60000));

        rig.source.seeks.clear();
        // Starting a drag pauses a playing source. Moves change only the shown progress, and the
        // end makes a single seek to 0.5 * 60000 = 30000 and plays again.
        rig.controls.barDragStarted();
        QVERIFY(rig.controls.dragging());
        QCOMPARE(rig.source.pauses, 1);
        rig.controls.barDragUpdated(0.5);
        // The source still stands at 60000 from the press before, which would read as 1.0.
        QCOMPARE(rig.controls.progress(), 0.5); // follows the pointer, not the position
        QVERIFY(rig.source.seeks.isEmpty());
        rig.controls.barDragEnded();
        QCOMPARE(rig.source.seeks, QList<qint64>{30000});
        QCOMPARE(rig.source.plays, 1);
        QVERIFY(!rig.controls.dragging());

        // Nothing happens on a source that is not open.
        rig.source.v.initialized = false;
        rig.source.seeks.clear();
        rig.controls.barPressed(0.5);
        rig.controls.barDragStarted();
        QVERIFY(rig.source.seeks.isEmpty() && !rig.controls.dragging());
    }

    void textsAndChoices()
    {
        Rig rig(PlayerSettings::standard());
        // 65 s is 01:05, and 3723 s is one hour, two minutes and three seconds. The remaining 3658
        // s give 01:00:58 with a minus sign; the hours are left out when there are none.
        rig.source.v.position = 65000;
        rig.source.v.duration = 3723000;
        emit rig.source.valueChanged();
        QCOMPARE(rig.controls.positionText(), QStringLiteral("01:05"));
        QCOMPARE(rig.controls.durationText(), QStringLiteral("01:02:03"));
        QCOMPARE(rig.controls.remainingText(), QStringLiteral("-01:00:58"));

        QStringList speeds;
        // Whole speeds keep one decimal, as in "1.0", while quarters keep two.
        for (const QVariant& s : rig.controls.speeds())
            speeds << PlayerControls::speedText(s.toDouble());
        QCOMPARE(speeds, (QStringList{"0.25", "0.5", "0.75", "1.0", "1.25", "1.5", "1.75", "2.0"}));

        QCOMPARE(PlayerControls::styleForPlatform("linux"), PlayerControls::MaterialDesktop);
        QCOMPARE(PlayerControls::styleForPlatform("windows"), PlayerControls::MaterialDesktop);
        QCOMPARE(PlayerControls::styleForPlatform("osx"), PlayerControls::MaterialDesktop);
        QCOMPARE(PlayerControls::styleForPlatform("android"), PlayerControls::Material);
        QCOMPARE(PlayerControls::styleForPlatform("ios"), PlayerControls::IosStyle);

        // The two titles differ only in the capital S, so the comparison must stay case-sensitive.
        QCOMPARE(PlayerSettings::desktop().speedEntryTitle, QStringLiteral("Playback Speed"));
        QCOMPARE(PlayerSettings::standard().speedEntryTitle, QStringLiteral("Playback speed"));
    }

    void errorsPerBuild()
    {
        Rig desktop(PlayerSettings::desktop());
        Rig standard(PlayerSettings::standard());
        // Both builds get the same error flag without a description. The desktop one reports it
        // straight away, while the standard one waits until there is text to show.
        for (Rig* rig : {&desktop, &standard}) {
            rig->source.v.hasError = true;
            emit rig->source.valueChanged();
        }
        QVERIFY(desktop.controls.showError());
        QVERIFY(!standard.controls.showError()); // no description yet
        standard.source.v.errorDescription = QStringLiteral("cannot decode");
        emit standard.source.valueChanged();
        QVERIFY(standard.controls.showError());
    }
};

// Creates a core application without a display; its event loop drives the timers these tests wait
// for.
QTEST_GUILESS_MAIN(PlayerControlsTest)
#include "tst_playercontrols.moc"

/*
 * Drives a control set from a cached SourceValue and four single-shot timers. After start(), each
 * report of the source goes through takeValue(), which refreshes the cache and picks the signals
 * to emit. Commands act on the source itself, and the cache follows once the source reports back.
 * Visibility lives in the notifier, so without one the controls count as hidden.
 */
#include "video/playercontrols.h"

PlayerControls::PlayerControls(QObject* parent) : QObject(parent)
{
    for (QTimer* timer : {&m_hideTimer, &m_startTimer, &m_fullScreenTimer, &m_speedTimer})
        timer->setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, [this] { setHidden(true); });
    m_startTimer.setInterval(PlayerSettings::kShowAfterStartMs);
    connect(&m_startTimer, &QTimer::timeout, this, [this] { setHidden(false); });
    // Runs from fullScreenPressed(): the controls go at once and come back 300 ms later with a
    // fresh hide countdown.
    m_fullScreenTimer.setInterval(300);
    connect(&m_fullScreenTimer, &QTimer::timeout, this, &PlayerControls::cancelAndRestartTimer);
    m_speedTimer.setInterval(PlayerSettings::kSpeedAfterSkipMs);
    connect(&m_speedTimer, &QTimer::timeout, this, [this] {
        if (SourceController* s = source())
            s->setPlaybackSpeed(speedAfterSkip());
    });
}

PlayerControls::~PlayerControls()
{
    stop();
}

void PlayerControls::setController(PlaybackController* controller)
{
    if (controller == m_controller)
        return;
    // Read before stop() clears it. stop() must also run while m_controller is still the old one,
    // or the old connections would stay.
    const bool wasStarted = m_started;
    stop();
    m_controller = controller;
    emit controllerChanged();
    if (wasStarted)
        start();
}

void PlayerControls::setNotifier(PlayerNotifier* notifier)
{
    if (m_notifier)
        disconnect(m_notifier, nullptr, this, nullptr);
    m_notifier = notifier;
    if (m_notifier)
        connect(m_notifier, &PlayerNotifier::hideStuffChanged, this, &PlayerControls::changed);
    emit controllerChanged();
    notifyAll();
}

void PlayerControls::setStyle(Style style)
{
    m_style = style;
    emit controllerChanged();
}

int PlayerControls::hideAfterMs() const
{
    return m_controller ? m_controller->settings().hideAfterMs : PlayerSettings::standard().hideAfterMs;
}

double PlayerControls::speedAfterSkip() const
{
    const bool keep = m_style == IosStyle || (m_controller && m_controller->settings().keepChosenSpeedAfterSkip);
    return keep ? m_chosenSpeed : 1.0;
}

void PlayerControls::start()
{
    m_started = true;
    if (SourceController* s = source()) {
        connect(s, &SourceController::valueChanged, this, &PlayerControls::takeValue);
        connect(m_controller, &PlaybackController::fullScreenChanged, this, &PlayerControls::changed);
        takeValue();
    }
    // Both timers count from here: with the standard settings the controls appear after 200 ms and
    // hide at 3000 ms, unless something restarts the countdown.
    startHideTimer();
    m_startTimer.start();
}

void PlayerControls::stop()
{
    m_started = false;
    for (QTimer* timer : {&m_hideTimer, &m_startTimer, &m_fullScreenTimer, &m_speedTimer})
        timer->stop();
    if (SourceController* s = source())
        disconnect(s, nullptr, this, nullptr);
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
}

void PlayerControls::takeValue()
{
    const SourceValue before = m_value;
    if (SourceController* s = source()) {
        m_value = s->value();
        m_buffering = m_value.buffering;
    }
    // A new position alone, the common case while playing, only moves the bar
    // and the times; `finished` is the one other property it can turn.
    SourceValue positionOnly = m_value;
    // Levelling the position lets the test below see the other fields alone. A step from 9900 to
    // 10000 of 10000 ms still counts as more than a move, because finished() turns true.
    positionOnly.position = before.position;
    const bool sameOtherwise = positionOnly.initialized == before.initialized && positionOnly.playing == before.playing
        && positionOnly.buffering == before.buffering && positionOnly.duration == before.duration
        && positionOnly.volume == before.volume && positionOnly.speed == before.speed
        && positionOnly.size == before.size && positionOnly.hasError == before.hasError
        && positionOnly.errorDescription == before.errorDescription && m_value.finished() == before.finished();
    if (sameOtherwise) {
        if (m_value.position != before.position)
            emit positionChanged();
        return;
    }
    notifyAll();
}

void PlayerControls::notifyAll()
{
    emit changed();
    emit positionChanged();
}

void PlayerControls::setHidden(bool hidden)
{
    if (m_notifier)
        m_notifier->setHideStuff(hidden);
}

void PlayerControls::startHideTimer()
{
    m_hideTimer.start(hideAfterMs());
}

void PlayerControls::cancelAndRestartTimer()
{
    m_hideTimer.stop();
    startHideTimer();
    setHidden(false);
    m_displayTapped = true;
}

void PlayerControls::centerClicked()
{
    // While the controls are hidden the overlay takes no input: the click only
    // brings the controls back.
    if (hidden()) {
        cancelAndRestartTimer();
        return;
    }
    if (!m_value.playing) {
        // playPause() shows the controls as it starts playback, so hiding has to come after it.
        playPause();
        setHidden(true);
    } else if (m_displayTapped) {
        setHidden(true);
    } else {
        cancelAndRestartTimer();
    }
}

void PlayerControls::playPause()
{
    SourceController* s = source();
    if (!s)
        return;
    const SourceValue v = s->value();
    if (v.playing) {
        setHidden(false);
        // With the countdown stopped, the controls stay up while the video is paused.
        m_hideTimer.stop();
        s->pause();
        return;
    }
    cancelAndRestartTimer();
    if (v.initialized) {
        // At the end there is nothing left to play, so it rewinds first.
        if (v.finished())
            s->seekTo(0);
        s->play();
    } else {
        // The source is passed as a parameter because a coroutine keeps its parameters in its own
        // frame, whereas captures would die with this temporary lambda. The QPointer turns null if
        // the source is deleted during the wait.
        [](QPointer<SourceController> s) -> QCoro::Task<> {
            if (co_await s->initialize() && s)
                s->play();
        }(s);
    }
}

void PlayerControls::skipBack()
{
    skipBy(-skipSeconds() * 1000);
}

void PlayerControls::skipForward()
{
    skipBy(skipSeconds() * 1000);
}

void PlayerControls::skipBy(qint64 deltaMs)
{
    cancelAndRestartTimer();
    SourceController* s = source();
    if (!s)
        return;
    const SourceValue v = s->value();
    // Kept within the video: 10 s back from 4000 ms gives 0, and 10 s on from 55000 of 60000 ms
    // gives 60000. The qMax stops a negative duration from putting the upper bound below the
    // lower. Starting the timer again restarts it, so a run of quick skips sets the speed once,
    // after the last.
    s->seekTo(qBound<qint64>(0, v.position + deltaMs, qMax<qint64>(0, v.duration)));
    // A second after the seek the speed is set again (see speedAfterSkip).
    m_speedTimer.start();
}

void PlayerControls::mute()
{
    cancelAndRestartTimer();
    SourceController* s = source();
    if (!s)
        return;
    const double volume = s->value().volume;
    // Muting at 0.8 stores 0.8 and the next press restores it; 0.5 serves when the volume reached
    // 0 without this method.
    if (volume > 0) {
        m_rememberedVolume = volume;
        s->setVolume(0);
    } else {
        s->setVolume(m_rememberedVolume.value_or(0.5));
    }
}

void PlayerControls::fullScreenPressed()
{
    setHidden(true);
    if (m_controller)
        m_controller->toggleFullScreen();
    m_fullScreenTimer.start();
}

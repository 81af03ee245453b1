/*
 * Starts playback of a source, opening it first if needed, and forwards its value reports as
 * sourceChanged(). Full screen is only a flag with a signal here; the window itself is left to
 * listeners.
 */
#include "video/playbackcontroller.h"

PlaybackController::PlaybackController(SourceController* source, PlayerSettings settings, QObject* parent)
    : QObject(parent), m_source(source), m_settings(std::move(settings))
{
    if (m_source)
        connect(m_source, &SourceController::valueChanged, this, &PlaybackController::sourceChanged);
}

QCoro::Task<bool> PlaybackController::start()
{
    QPointer<PlaybackController> self(this);
    if (!m_source)
        co_return false;
    if (!m_source->value().initialized) {
        const bool opened = co_await m_source->initialize();
        // Either object may be deleted during the wait; self is tested first because m_source is
        // itself a member.
        if (!self || !m_source || !opened)
            co_return false;
    }
    m_source->setLooping(m_settings.looping);
    m_source->play();
    co_return true;
}

void PlaybackController::enterFullScreen()
{
    setFullScreen(true);
}

void PlaybackController::exitFullScreen()
{
    setFullScreen(false);
}

void PlaybackController::toggleFullScreen()
{
    setFullScreen(!m_fullScreen);
}

void PlaybackController::setFullScreen(bool on)
{
    m_fullScreen = on;
    emit fullScreenChanged();
}

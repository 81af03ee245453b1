/*
 * Plays one clip at a time and keeps the two flags that the dialog draws. create() must come
 * before play(), which without a player just clears the flags. The end of the clip sets both flags
 * again through offerStart(), and release() drops the player until the next create(). Position and
 * length changes are passed on as timeChanged(), apart from the flags' changed().
 */
#include "doubts/clipplayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <algorithm>

ClipPlayer::ClipPlayer(QObject* parent) : QObject(parent)
{}

ClipPlayer::~ClipPlayer()
{
    release();
}

void ClipPlayer::create()
{
    release();
    m_output = std::make_unique<QAudioOutput>();
    m_player = std::make_unique<QMediaPlayer>();
    m_player->setAudioOutput(m_output.get());
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            offerStart();
    });
    connect(m_player.get(), &QMediaPlayer::positionChanged, this, &ClipPlayer::timeChanged);
    connect(m_player.get(), &QMediaPlayer::durationChanged, this, &ClipPlayer::timeChanged);
    offerStart();
    emit timeChanged();
}

void ClipPlayer::play(const QString& address)
{
    m_playIconShown = false;
    m_startButtonVisible = false;
    emit changed();
    if (!m_player)
        return;
    m_player->setSource(QUrl(address));
    m_player->setPosition(0);
    m_player->play();
}

// Leaves both flags as they are; the caller sets them through the setters.
void ClipPlayer::pause()
{
    if (m_player)
        m_player->pause();
}

void ClipPlayer::release()
{
    if (m_player) {
        // Disconnected before stopping, so that signals from the stop do not reach this object
        // during the teardown.
        m_player->disconnect(this);
        m_player->stop();
    }
    // The player goes first because it still points to the output.
    m_player.reset();
    m_output.reset();
    emit timeChanged();
}

QString ClipPlayer::timeText() const
{
    return m_player ? timeText(m_player->position(), m_player->duration()) : timeText(0, 0);
}

namespace {

QString clockText(qint64 ms)
{
    // A negative time counts as 0 and part seconds are cut off: 7900 ms gives "0:07", and 3723000
    // ms gives "1:02:03".
    const qint64 seconds = std::max<qint64>(ms, 0) / 1000;
    if (seconds < 3600)
        return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QString ClipPlayer::timeText(qint64 positionMs, qint64 durationMs)
{
    if (durationMs <= 0)
        return clockText(positionMs);
    // The position is capped at the length, so the text never shows more played than there is.
    return clockText(std::min(positionMs, durationMs)) + QStringLiteral(" / ") + clockText(durationMs);
}

void ClipPlayer::setPlayIconShown(bool shown)
{
    m_playIconShown = shown;
    emit changed();
}

void ClipPlayer::setStartButtonVisible(bool visible)
{
    m_startButtonVisible = visible;
    emit changed();
}

void ClipPlayer::offerStart()
{
    m_playIconShown = true;
    m_startButtonVisible = true;
    emit changed();
}

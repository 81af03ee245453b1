#include "doubts/clipplayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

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
    offerStart();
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

void ClipPlayer::pause()
{
    if (m_player)
        m_player->pause();
}

void ClipPlayer::release()
{
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
    }
    m_player.reset();
    m_output.reset();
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

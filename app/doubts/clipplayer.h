#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

// The playback dialog's player of a clip from the service, with the two
// flags the dialog draws: the play symbol (not playing) and "start" rather
// than "Pause". A fresh player per opening of the dialog, released when it
// closes; the end of the clip offers "start" again.
class ClipPlayer : public QObject
{
    Q_OBJECT
public:
    explicit ClipPlayer(QObject* parent = nullptr);
    ~ClipPlayer() override;

    void create();
    // Plays the clip at `address` from its start.
    void play(const QString& address);
    void pause();
    void release();

    bool playIconShown() const { return m_playIconShown; }
    void setPlayIconShown(bool shown);
    bool startButtonVisible() const { return m_startButtonVisible; }
    void setStartButtonVisible(bool visible);
    QMediaPlayer* player() const { return m_player.get(); }

signals:
    void changed();

private:
    void offerStart();

    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_output;
    bool m_playIconShown = false;
    bool m_startButtonVisible = false;
};

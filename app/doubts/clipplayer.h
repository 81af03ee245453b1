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
    // How far the clip has played, of how long it is: "0:07 / 0:42".
    QString timeText() const;
    // "M:SS / M:SS" (hours in front once there are any); the position alone
    // while the length is not known.
    static QString timeText(qint64 positionMs, qint64 durationMs);

signals:
    void changed();
    // The position or the length moved: often while it plays, so apart from
    // changed(), which everything else of the dialog hangs on.
    void timeChanged();

private:
    void offerStart();

    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_output;
    bool m_playIconShown = false;
    bool m_startButtonVisible = false;
};

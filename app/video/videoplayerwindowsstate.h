#pragma once

#include "video/mediasourcecontroller.h"
#include "video/playbackcontroller.h"
#include "video/videosourceprovider.h"
#include "video/videourlres.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

// The page of a recorded class: one source per quality, every one opened in
// list order before the first plays, so that a later change of quality finds
// its source ready and asks the service nothing. A change of quality keeps the
// position and full screen.
class VideoPlayerWindowsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url MEMBER m_url NOTIFY changed)
    Q_PROPERTY(bool isYoutube MEMBER m_isYoutube NOTIFY changed)
    Q_PROPERTY(int videoId MEMBER m_videoId NOTIFY changed)
    Q_PROPERTY(PlaybackController* controller READ controller NOTIFY changed)
    // Where the sources come from and the chosen quality is read.
    Q_PROPERTY(VideoSourceProvider* sourceProvider READ sourceProvider WRITE setSourceProvider NOTIFY changed REQUIRED)
public:
    explicit VideoPlayerWindowsState(QObject* parent = nullptr);
    ~VideoPlayerWindowsState() override;

    PlaybackController* controller() const { return m_controller; }
    VideoSourceProvider* sourceProvider() const { return m_provider; }
    void setSourceProvider(VideoSourceProvider* provider);
    const std::vector<MediaSourceController*>& sources() const { return m_sources; }
    std::optional<VideoUrlRes> current() const { return m_current; }

    // Called once the page has drawn its first frame.
    Q_INVOKABLE void open();
    // True when the first source plays.
    QCoro::Task<bool> loadAndPlay();
    // Opens every source of VideoSourceProvider in order, then plays the first.
    QCoro::Task<bool> playSources();
    // Follows the quality chosen in VideoSourceProvider; true when it switched.
    QCoro::Task<bool> followSelection();

signals:
    void changed();
    // A quality switch has finished (the new source plays at the old position).
    void switched();

private:
    void releaseAll();

    VideoSourceProvider* m_provider = nullptr;
    QString m_url;
    bool m_isYoutube = true;
    int m_videoId = 0; // a QML int, as the pages give it
    QList<VideoUrlRes> m_list;
    std::vector<MediaSourceController*> m_sources;
    std::optional<VideoUrlRes> m_current;
    PlaybackController* m_controller = nullptr;
    bool m_switching = false;
};

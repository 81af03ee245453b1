#pragma once

#include "video/lessonprogressprovider.h"
#include "video/lessontracker.h"
#include "video/mediasourcecontroller.h"
#include "video/playbackcontroller.h"
#include "video/videosourceprovider.h"

class DisplayAwake;
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The page of a topic's video lesson. A lesson kept on the service's video host
// ("bunny_cdn") gets its sources from the service by its video id; any other
// lesson is looked up as a YouTube address. The first source plays at once;
// without a source the page asks to be closed.
class CourseVideoPlayerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString videoUrl MEMBER m_videoUrl NOTIFY changed)
    Q_PROPERTY(QString videoType MEMBER m_videoType NOTIFY changed)
    Q_PROPERTY(int videoId MEMBER m_videoId NOTIFY changed)
    // What the "Continue" strip shows of the lesson.
    Q_PROPERTY(QString title MEMBER m_title NOTIFY changed)
    Q_PROPERTY(QString thumbnail MEMBER m_thumbnail NOTIFY changed)
    // Where the lesson was left; none: it starts at the beginning and is not kept.
    Q_PROPERTY(LessonProgressProvider* progress MEMBER m_progress NOTIFY changed)
    Q_PROPERTY(LessonTracker* tracker READ tracker NOTIFY changed)
    Q_PROPERTY(PlaybackController* controller READ controller NOTIFY changed)
    // Where the sources come from.
    Q_PROPERTY(VideoSourceProvider* sourceProvider MEMBER m_provider NOTIFY changed REQUIRED)
public:
    explicit CourseVideoPlayerState(QObject* parent = nullptr);
    ~CourseVideoPlayerState() override;

    PlaybackController* controller() const { return m_controller; }
    LessonTracker* tracker() const { return m_tracker; }
    void setSourceProvider(VideoSourceProvider* provider) { m_provider = provider; }
    // Holds the display awake while the lesson plays.
    DisplayAwake* displayAwake() const { return m_awake; }

    // Called once the page has drawn its first frame.
    Q_INVOKABLE void open();
    // True when a source was found and handed to the player.
    QCoro::Task<bool> resolveAndPlay();

signals:
    void changed();
    void closeRequested();

private:
    VideoSourceProvider* m_provider = nullptr;
    QString m_videoUrl;
    QString m_videoType;
    int m_videoId = 0; // a QML int, as the pages give it
    QString m_title;
    QString m_thumbnail;
    LessonProgressProvider* m_progress = nullptr;
    LessonTracker* m_tracker = nullptr;
    MediaSourceController* m_source = nullptr;
    PlaybackController* m_controller = nullptr;
    DisplayAwake* m_awake = nullptr;
};

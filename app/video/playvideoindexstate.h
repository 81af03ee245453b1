#pragma once

#include "video/lessonprogressprovider.h"
#include "video/lessontracker.h"
#include "video/mediasourcecontroller.h"
#include "video/playbackcontroller.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The page that plays a stored video file: a file source and, once the source
// is open, a controller with the standard build's settings. A file that cannot
// be opened is only logged: the page keeps its progress circle.
class PlayVideoIndexState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path MEMBER m_path NOTIFY changed)
    Q_PROPERTY(PlaybackController* controller READ controller NOTIFY changed)
    // The stored copy's lesson, whose place it shares with the streamed one;
    // without a lesson id or `progress` the place is not kept.
    Q_PROPERTY(QVariantMap lesson MEMBER m_lesson NOTIFY changed)
    Q_PROPERTY(LessonProgressProvider* progress MEMBER m_progress NOTIFY changed)
    Q_PROPERTY(LessonTracker* tracker READ tracker NOTIFY changed)
    // The picture's sink, given to the file source before it opens: the engine
    // then prepares its pipeline once, with the sink, and the first picture
    // follows the opening at once.
    Q_PROPERTY(QObject* videoSink MEMBER m_videoSink NOTIFY changed)
public:
    using QObject::QObject;
    ~PlayVideoIndexState() override;

    PlaybackController* controller() const { return m_controller; }
    LessonTracker* tracker() const { return m_tracker; }

    // Called once the page has drawn its first frame.
    Q_INVOKABLE void open();
    QCoro::Task<bool> openSource();

signals:
    void changed();

private:
    QString m_path;
    QPointer<QObject> m_videoSink;
    MediaSourceController* m_source = nullptr;
    PlaybackController* m_controller = nullptr;
    QVariantMap m_lesson;
    LessonProgressProvider* m_progress = nullptr;
    LessonTracker* m_tracker = nullptr;
};

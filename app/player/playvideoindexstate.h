#pragma once

#include "player/mediasourcecontroller.h"
#include "player/playbackcontroller.h"

#include <QObject>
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
public:
    using QObject::QObject;
    ~PlayVideoIndexState() override;

    PlaybackController* controller() const { return m_controller; }

    // Called once the page has drawn its first frame.
    Q_INVOKABLE void open();
    QCoro::Task<bool> openSource();

signals:
    void changed();

private:
    QString m_path;
    MediaSourceController* m_source = nullptr;
    PlaybackController* m_controller = nullptr;
};

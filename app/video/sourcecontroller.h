#pragma once

#include <QCoroTask>
#include <QObject>
#include <QSize>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What a source reports about itself at one moment.
struct SourceValue
{
    bool initialized = false;
    bool playing = false;
    bool buffering = false;
    qint64 position = 0; // milliseconds
    qint64 duration = 0; // milliseconds
    double volume = 1.0; // 0 to 1
    double speed = 1.0;
    QSize size; // of the picture; empty until known
    bool hasError = false;
    QString errorDescription;

    // Wider than high gives more than 1; 16:9 until the picture's size is known.
    double aspectRatio() const { return size.isEmpty() ? 16.0 / 9.0 : double(size.width()) / size.height(); }
    bool finished() const { return duration > 0 && position >= duration; }
};

// One playable source of a video engine, as the player component drives it.
// The pages use the media engine's implementation; tests of the controls use a
// fake one.
class SourceController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the playing pages")
public:
    using QObject::QObject;

    // Opens the source; true when it can be played. Calling it again on an
    // initialised source answers true at once.
    virtual QCoro::Task<bool> initialize() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seekTo(qint64 positionMs) = 0;
    virtual void setLooping(bool looping) = 0;
    virtual void setVolume(double volume) = 0;
    virtual void setPlaybackSpeed(double speed) = 0;
    // Closes the source; it must be initialised again before it plays.
    virtual void release() = 0;

    virtual SourceValue value() const = 0;

    // Where the picture goes: the video output's sink (a QVideoSink), or none.
    Q_INVOKABLE virtual void attachVideoSink(QObject* sink) { Q_UNUSED(sink); }

signals:
    void valueChanged();
};

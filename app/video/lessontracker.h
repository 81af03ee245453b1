#pragma once

#include "store/positionstore.h"
#include "video/sourcecontroller.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class LessonProgressProvider;

// Follows one playing lesson: once its source knows its length it moves to
// where the student left the lesson, and it keeps the place as the lesson
// plays (every few seconds of playing, on a pause, at the end and when the
// page closes). "Start over" plays the lesson from its beginning.
class LessonTracker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the playing pages")
    Q_PROPERTY(bool canStartOver READ canStartOver NOTIFY canStartOverChanged)
public:
    // Played time between two writes while a lesson plays.
    static constexpr qint64 kWriteStepMs = 5000;

    // `lesson` names the lesson (its id, title, address, kind, picture).
    LessonTracker(LessonProgressProvider* progress, SourceController* source, LessonPosition lesson,
                  QObject* parent = nullptr);
    ~LessonTracker() override;

    bool canStartOver() const { return m_canStartOver; }
    Q_INVOKABLE void startOver();
    // Where the lesson was moved to on opening (0 when it started at the beginning).
    qint64 resumedAt() const { return m_target; }
    bool resumed() const { return m_resumeDone; }

signals:
    void canStartOverChanged();
    // The opening move is done (or there was nothing to move to).
    void resumeDone();

private:
    QCoro::Task<> readSaved();
    void follow();
    void write(qint64 positionMs);

    QPointer<LessonProgressProvider> m_progress;
    QPointer<SourceController> m_source;
    LessonPosition m_lesson;
    bool m_savedKnown = false;
    qint64 m_saved = 0;
    qint64 m_target = 0;
    bool m_resumeDone = false;
    bool m_armed = false; // writes only once the opening move has landed
    bool m_hasRow = false;
    bool m_wasPlaying = false;
    bool m_endWritten = false;
    qint64 m_written = -1;
    qint64 m_last = 0;
    qint64 m_duration = 0;
    bool m_canStartOver = false;
};

#include "video/lessontracker.h"

#include "video/lessonprogress.h"
#include "video/lessonprogressprovider.h"

#include <cstdlib>

namespace {

// A seek lands near, not exactly at, the asked place.
constexpr qint64 kLandingMs = 2000;
// Shorter than this into a lesson never opened before is not worth a row.
constexpr qint64 kFirstRowMs = 1000;

} // namespace

LessonTracker::LessonTracker(LessonProgressProvider* progress, SourceController* source, LessonPosition lesson,
                             QObject* parent)
    : QObject(parent), m_progress(progress), m_source(source), m_lesson(std::move(lesson))
{
    if (m_source)
        connect(m_source, &SourceController::valueChanged, this, &LessonTracker::follow);
    readSaved();
}

LessonTracker::~LessonTracker()
{
    // The page closes: its place is kept as it was last seen.
    if (m_armed && m_last != m_written)
        write(m_last);
}

QCoro::Task<> LessonTracker::readSaved()
{
    QPointer<LessonTracker> self(this);
    std::optional<LessonPosition> saved;
    if (m_progress)
        saved = co_await m_progress->find(m_lesson.videoId);
    if (!self)
        co_return;
    m_hasRow = saved.has_value();
    m_saved = saved ? lessonprogress::resumeAt(saved->positionMs, saved->durationMs) : 0;
    m_savedKnown = true;
    follow();
}

void LessonTracker::follow()
{
    if (!m_source)
        return;
    const SourceValue v = m_source->value();
    if (!v.initialized || v.duration <= 0 || !m_savedKnown)
        return;
    m_duration = v.duration;
    if (!m_resumeDone) {
        m_resumeDone = true;
        m_target = lessonprogress::resumeAt(m_saved, v.duration);
        if (m_target > 0)
            m_source->seekTo(m_target);
        else
            m_armed = true;
        emit resumeDone();
        return;
    }
    if (!m_armed) {
        if (std::llabs(v.position - m_target) > kLandingMs)
            return;
        m_armed = true;
    }
    // An engine that stops at the end may report the start again: the lesson
    // still ended where it was last seen.
    const bool ended = v.finished() || (!v.playing && v.position == 0 && m_last >= v.duration - kLandingMs);
    m_last = ended ? v.duration : v.position;
    const bool canStartOver = v.position > kFirstRowMs;
    if (canStartOver != m_canStartOver) {
        m_canStartOver = canStartOver;
        emit canStartOverChanged();
    }
    const bool paused = m_wasPlaying && !v.playing;
    m_wasPlaying = v.playing;
    if (ended) {
        if (!m_endWritten)
            write(v.duration);
        m_endWritten = true;
        return;
    }
    m_endWritten = false;
    if (paused || m_written < 0 || std::llabs(v.position - m_written) >= kWriteStepMs)
        write(v.position);
}

void LessonTracker::write(qint64 positionMs)
{
    if (!m_progress || m_duration <= 0)
        return;
    if (!m_hasRow && positionMs < kFirstRowMs)
        return;
    m_hasRow = true;
    m_written = positionMs;
    LessonPosition p = m_lesson;
    p.positionMs = positionMs;
    p.durationMs = m_duration;
    m_progress->record(p);
}

void LessonTracker::startOver()
{
    if (!m_source)
        return;
    m_target = 0;
    m_armed = true;
    m_endWritten = false;
    m_source->seekTo(0);
    m_source->play();
    write(0);
}

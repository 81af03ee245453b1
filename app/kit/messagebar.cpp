#include "kit/messagebar.h"

#include "core/displaytext.h"

#include <limits>

MessageBar::MessageBar(int msPerSecond, QObject* parent) : QObject(parent), m_msPerSecond(msPerSecond)
{
    m_timer.setSingleShot(true);
    // A coarse timer may end a message up to 5 % early; a message keeps its full time.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &MessageBar::dismiss);
}

void MessageBar::show(const QString& text, int seconds, SnackbarType::Value type, Action action)
{
    // Messages come from the service too: shown, not obeyed, and never longer
    // than a bar can hold.
    const QString shown = displaytext::shown(text, kMaxText);
    const int duration = durationMs(shown, seconds, type, bool(action.run));
    m_queue.enqueue({shown, duration, type, std::move(action)});
    if (!m_current)
        next();
}

int MessageBar::durationMs(const QString& text, int seconds, SnackbarType::Value type, bool hasAction) const
{
    qint64 ms = qint64(seconds) * m_msPerSecond;
    if (hasAction)
        ms = qMax(ms, qint64(kActionSeconds) * m_msPerSecond);
    if (type == SnackbarType::error)
        ms = qMax(ms, qint64(kErrorSeconds) * m_msPerSecond);
    ms = qMax(ms, qint64(text.size()) * kMsPerCharacter * m_msPerSecond / 1000);
    return int(qMin<qint64>(ms, std::numeric_limits<int>::max()));
}

void MessageBar::setHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    emit changed();
    if (!m_current)
        return;
    if (held) {
        m_leftMs = m_timer.remainingTime();
        m_timer.stop();
    } else {
        m_timer.start(qMax(m_leftMs, m_msPerSecond));
    }
}

void MessageBar::dismiss()
{
    m_timer.stop();
    m_current.reset();
    next();
    if (!m_current)
        emit changed();
}

void MessageBar::runAction()
{
    if (!m_current || !m_current->action.run)
        return;
    // The message goes first: a message the action shows (a confirmation) is
    // not held back until this one's time runs out.
    const std::function<void()> run = std::move(m_current->action.run);
    dismiss();
    run();
}

void MessageBar::next()
{
    if (m_queue.isEmpty())
        return;
    m_current = m_queue.dequeue();
    // The user may still be on the bar when the next message takes it: it is
    // held from the start, with its whole time left.
    m_leftMs = m_current->durationMs;
    if (!m_held)
        m_timer.start(m_current->durationMs);
    emit changed();
}

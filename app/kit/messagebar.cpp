#include "kit/messagebar.h"

#include "core/displaytext.h"

MessageBar::MessageBar(int msPerSecond, QObject* parent) : QObject(parent), m_msPerSecond(msPerSecond)
{
    m_timer.setSingleShot(true);
    // A coarse timer may end a message up to 5 % early; a message keeps its full time.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &MessageBar::dismiss);
}

void MessageBar::show(const QString& text, int seconds, SnackbarType::Value type, Action action)
{
    const int shortest = action.run ? kActionSeconds : 0;
    // Messages come from the service too: shown, not obeyed, and never longer
    // than a bar can hold.
    m_queue.enqueue({displaytext::shown(text, kMaxText), qMax(shortest, seconds), type, std::move(action)});
    if (!m_current)
        next();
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
    m_timer.start(m_current->seconds * m_msPerSecond);
    emit changed();
}

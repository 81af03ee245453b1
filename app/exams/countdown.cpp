/*
 * Counts down in whole seconds, working out the remainder from the steady clock at each tick, so
 * late or lost timer ticks add no drift.
 */
#include "exams/countdown.h"

Countdown::Countdown(SteadyClock clock, QObject* parent) : QObject(parent), m_clock(std::move(clock))
{
    m_timer.setInterval(1000);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Countdown::tick);
}

void Countdown::start(qint64 remainingUs)
{
    stop();
    m_running = true;
    m_startRemainingUs = m_remainingUs = remainingUs;
    m_startSteadyMs = m_clock();
    if (m_timerEnabled)
        m_timer.start();
}

void Countdown::stop()
{
    m_running = false;
    m_timer.stop();
}

void Countdown::tick()
{
    if (!m_running)
        return;
    const qint64 elapsedMs = qMax<qint64>(0, m_clock() - m_startSteadyMs);
    // Rounds to the nearest second, absorbing timer jitter: 1998 ms and 2003 ms both count as 2.
    const qint64 seconds = (elapsedMs + 500) / 1000;
    m_remainingUs = m_startRemainingUs - seconds * 1000000;
    // Zero is still shown as a tick; running out comes one second later. Stopping first lets a
    // ranOut handler call start() again.
    if (m_remainingUs < 0) {
        stop();
        emit ticked();
        emit ranOut();
        return;
    }
    emit ticked();
}

#include "kit/timerservice.h"

TimerService* TimerService::instance()
{
    static auto* service = new TimerService();
    return service;
}

TimerService::TimerService(std::chrono::milliseconds period, QObject* parent)
    : QObject(parent), m_period(period), m_action([] {})
{
    m_timer.setInterval(m_period);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_action)
            m_action();
    });
    m_timer.start();
}

void TimerService::restartTimer(Action action)
{
    // A single QTimer is restarted rather than a new one made, so two restarts in
    // a row can never leave two timers ticking.
    m_timer.stop();
    m_action = std::move(action);
    m_timer.start();
}

void TimerService::stopTimer()
{
    m_timer.stop();
}

void TimerService::setPeriod(std::chrono::milliseconds period)
{
    m_period = period;
    m_timer.setInterval(m_period);
}

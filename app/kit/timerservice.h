#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

// One shared repeating timer for the whole run (the live player polls its chat
// with it). Creating it starts the timer at once with an action that does nothing;
// the last restartTimer() wins.
class TimerService : public QObject
{
    Q_OBJECT
public:
    using Action = std::function<void()>;

    static TimerService* instance();
    explicit TimerService(std::chrono::milliseconds period = std::chrono::seconds(10), QObject* parent = nullptr);

    void restartTimer(Action action);
    void stopTimer();

    // For tests and benchmarks that need many periods in a short time; a
    // running timer goes on with the new period.
    void setPeriod(std::chrono::milliseconds period);

    bool isRunning() const { return m_timer.isActive(); }
    std::chrono::milliseconds period() const { return m_period; }

private:
    std::chrono::milliseconds m_period;
    QTimer m_timer;
    Action m_action;
};

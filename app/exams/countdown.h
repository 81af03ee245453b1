#pragma once

// The countdown of a running test. It ticks once a second, and on every tick
// the remaining time is worked out afresh from the time at the start and a
// steady clock, so late ticks on a busy machine and a suspended laptop never
// leave it behind the service's clock.
//
// Whole seconds are counted from the start (rounded to the nearest), so a
// count of 10 s shows 10, 9, … 0 on ten ticks and runs out on the eleventh.
#include "core/steadyclock.h"

#include <QObject>
#include <QTimer>
#include <functional>

class Countdown : public QObject
{
    Q_OBJECT
public:
    using SteadyClock = std::function<qint64()>; // milliseconds, any zero

    explicit Countdown(SteadyClock clock = steadyclock::nowMs, QObject* parent = nullptr);

    // Starts counting `remainingUs` down (negative when the end has passed);
    // a count still running is replaced.
    void start(qint64 remainingUs);
    void stop();
    bool running() const { return m_running; }
    qint64 remainingUs() const { return m_remainingUs; }

    // Tests drive the ticks themselves.
    void setTimerEnabled(bool enabled) { m_timerEnabled = enabled; }
    void tick();

signals:
    void ticked();
    // The tick that found the time run out; the count has stopped.
    void ranOut();

private:
    SteadyClock m_clock;
    QTimer m_timer;
    bool m_timerEnabled = true;
    bool m_running = false;
    qint64 m_startRemainingUs = 0;
    qint64 m_startSteadyMs = 0;
    qint64 m_remainingUs = 0;
};

#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <deque>
#include <mutex>

// How often something may be tried for one key (a mobile number) within a sliding window:
// one-time codes asked for, sign-ins. Kept in memory; a restart forgets it.
class AttemptLimit
{
public:
    AttemptLimit(int count, std::chrono::seconds window);

    // Counts an attempt for `key` when the limit allows one now and answers zero; otherwise
    // counts nothing and answers how long it is until the oldest attempt leaves the window.
    std::chrono::milliseconds admit(const QString& key);
    // Forgets the attempts of `key`, as after a sign-in that succeeded.
    void forgive(const QString& key);

    // "Too many attempts. Please try again in N minutes." for a wait of `wait`.
    static QString refusal(std::chrono::milliseconds wait);

private:
    using Clock = std::chrono::steady_clock;

    void sweep(Clock::time_point now);

    const int count_;
    const std::chrono::seconds window_;
    std::mutex mutex_;
    QHash<QString, std::deque<Clock::time_point>> attempts_;
    unsigned admitted_ = 0;
};

/*
 * Limits attempts per key by keeping the times of recent ones, oldest first. admit() drops the
 * times that have left the window, then either records the new attempt or answers the wait, which
 * refusal() words for the user. forgive() clears a key. Both shorten the key alike and hold the
 * mutex; sweep() takes no lock and relies on admit() holding it.
 */
#include "attemptlimit.h"

namespace {

// Anything longer is no mobile number; cutting it keeps a flood of long ones small.
constexpr qsizetype keyLength = 32;
// Keys whose attempts have all left the window are dropped after this many admissions.
constexpr unsigned sweepEvery = 1024;

} // namespace

AttemptLimit::AttemptLimit(int count, std::chrono::seconds window) : count_(count), window_(window)
{}

std::chrono::milliseconds AttemptLimit::admit(const QString& key)
{
    const Clock::time_point now = Clock::now();
    std::lock_guard lock(mutex_);
    if (++admitted_ % sweepEvery == 0)
        sweep(now);
    std::deque<Clock::time_point>& times = attempts_[key.left(keyLength)];
    while (!times.empty() && times.front() + window_ <= now)
        times.pop_front();
    // With a count of 3 and 60 seconds, attempts at 0, 10 and 20 make one at 30 wait 30 seconds.
    if (int(times.size()) >= count_)
        return std::chrono::ceil<std::chrono::milliseconds>(times.front() + window_ - now);
    times.push_back(now);
    return std::chrono::milliseconds(0);
}

void AttemptLimit::forgive(const QString& key)
{
    std::lock_guard lock(mutex_);
    attempts_.remove(key.left(keyLength));
}

QString AttemptLimit::refusal(std::chrono::milliseconds wait)
{
    const auto minutes = std::max<qint64>(1, std::chrono::ceil<std::chrono::minutes>(wait).count());
    return minutes == 1 ? QStringLiteral("Too many attempts. Please try again in 1 minute.")
                        : QStringLiteral("Too many attempts. Please try again in %1 minutes.").arg(minutes);
}

void AttemptLimit::sweep(Clock::time_point now)
{
    for (auto it = attempts_.begin(); it != attempts_.end();) {
        if (it->empty() || it->back() + window_ <= now)
            it = attempts_.erase(it);
        else
            ++it;
    }
}

#include "serviceclock.h"

#include <atomic>
#include <chrono>

namespace serviceclock {
namespace {

std::atomic<qint64> offset{0};

} // namespace

void setOffset(qint64 seconds)
{
    offset.store(seconds, std::memory_order_relaxed);
}

qint64 offsetSeconds()
{
    return offset.load(std::memory_order_relaxed);
}

qint64 nowUs()
{
    const auto system = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(system).count() + offsetSeconds() * 1000000;
}

qint64 nowMs()
{
    return nowUs() / 1000;
}

qint64 now()
{
    return nowUs() / 1000000;
}

} // namespace serviceclock

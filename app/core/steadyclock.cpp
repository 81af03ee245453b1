#include "core/steadyclock.h"

#include <QElapsedTimer>

#if defined(Q_OS_LINUX)
#include <time.h>
#endif

namespace steadyclock {

qint64 nowMs()
{
#if defined(Q_OS_LINUX)
    // The monotonic clock stops while the machine is suspended; the boot clock does not.
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0)
        return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
#endif
    // Elsewhere the elapsed timer's clock counts sleep (the performance counter on Windows).
    static const QElapsedTimer since = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return since.elapsed();
}

} // namespace steadyclock

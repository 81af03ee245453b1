#pragma once

#include <QtGlobal>

// The service's clock: the system clock moved by --clock-offset, so a demo or a test can run a
// service whose time differs from the client's machine. Every "now" of the service, the HTTP
// Date header and the time service read it.
namespace serviceclock {

// Set once at start, before any thread that reads the clock begins.
void setOffset(qint64 seconds);
qint64 offsetSeconds();

qint64 nowMs(); // milliseconds since the epoch
qint64 nowUs(); // microseconds since the epoch, for the time service's stamps
qint64 now();   // seconds since the epoch

} // namespace serviceclock

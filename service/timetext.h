#pragma once

#include <QString>

// Times are stored as seconds since the epoch; replies show them in the service's local time.
namespace timetext {
// "12 Mar 2025, 10:30 AM": the texts lists show as they come.
QString display(qint64 seconds);
// "12 Mar 2025"
QString date(qint64 seconds);
// ISO 8601 with the local offset ("2025-03-12T10:30:00+05:30"): the service's clock for countdowns.
QString iso(qint64 seconds);
// RFC 7231 IMF-fixdate, always GMT ("Sun, 06 Nov 1994 08:49:37 GMT"): the HTTP Date header.
QString httpDate(qint64 seconds);
// "1:05:09" for a duration in seconds.
QString duration(qint64 seconds);
} // namespace timetext

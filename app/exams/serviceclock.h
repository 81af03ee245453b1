#pragma once

// The current time on a clock that agrees with the service's, for the countdown
// of a running test. Tried in this order: the network time server (one exchange,
// then one retry), the "Date" of the service's latest reply carried forward by
// the steady clock, and the local clock. The countdown always gets a time.
#include <QCoroTask>
#include <QString>

namespace serviceclock {

enum class Source { networkTime, serviceReply, localClock };

struct Reading
{
    qint64 epochMs = 0;
    Source source = Source::localClock;
};

QString sourceName(Source source);

// `timeServer` as the setting holds it ("host" or "host:port"); each exchange
// waits at most `timeoutMs`.
QCoro::Task<Reading> now(QString timeServer, int timeoutMs);

} // namespace serviceclock

/*
 * Finds the current time from the first source that can give it and tells which source that was.
 * now() works down its sources and ends at one that needs no answer, so it has a reading even
 * offline. sourceName() puts the source into words.
 */
#include "exams/serviceclock.h"

#include "api/apiclient.h"
#include "core/logcategories.h"
#include "core/steadyclock.h"
#include "platform/networktime.h"

#include <QDateTime>

namespace serviceclock {

QString sourceName(Source source)
{
    switch (source) {
    case Source::networkTime:
        return QStringLiteral("network time");
    case Source::serviceReply:
        return QStringLiteral("the service's latest reply");
    case Source::localClock:
        break;
    }
    return QStringLiteral("the local clock");
}

QCoro::Task<Reading> now(QString timeServer, int timeoutMs)
{
    if (const auto server = networktime::parseServer(timeServer)) {
        // UDP may be lost once; a second silence means it is blocked or the server is gone.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const networktime::Result result = co_await networktime::query(*server, timeoutMs);
            if (result.ok)
                co_return Reading{QDateTime::currentMSecsSinceEpoch() + result.offsetMs, Source::networkTime};
            qCWarning(lcExams) << "network time from" << timeServer << "failed:" << result.error;
        }
    } else {
        qCWarning(lcExams) << "no usable time server in the settings:" << timeServer;
    }
    // The steady clock supplies the time since that reply, so setting the device's clock meanwhile
    // does not shift the result: a date of 1000000 ms kept at steady 5000 and read at steady 8000
    // gives 1003000.
    if (const auto date = ApiClient::instance()->lastServiceDate())
        co_return Reading{date->epochMs + (steadyclock::nowMs() - date->steadyMs), Source::serviceReply};
    co_return Reading{QDateTime::currentMSecsSinceEpoch(), Source::localClock};
}

} // namespace serviceclock

/*
 * Small text helpers without state, for letter case and for showing durations.
 */
#include "kit/textutils.h"

namespace textutils {

bool isEmpty(const QString& text)
{
    return text.isEmpty();
}

QString capitalize(const QString& text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}

QString formatDuration(std::chrono::milliseconds duration)
{
    // Part seconds are cut off, not rounded: 59,999 ms shows as "00:59".
    const qint64 totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    const qint64 hours = totalSeconds / 3600;
    const qint64 inHour = totalSeconds - hours * 3600;
    const auto twoDigits = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // For 3,725 seconds, hours is 1 and inHour is 125, giving "02:05" here and "01:02:05" in full.
    const QString minSec = twoDigits(inHour / 60) + QLatin1Char(':') + twoDigits(inHour % 60);
    return hours == 0 ? minSec : twoDigits(hours) + QLatin1Char(':') + minSec;
}

} // namespace textutils

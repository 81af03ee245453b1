/*
 * Small text checks shared by the lookup sources, for quality labels and stream addresses.
 */
#include "platform/streamresult.h"

#include <QUrl>

namespace streamlookup {

QString qualityFromLabel(const QString& label)
{
    const qsizetype p = label.indexOf(QLatin1Char('p'));
    // Covers both no "p" (-1) and a leading one (0), so "p60" gives an empty text.
    if (p <= 0)
        return {};
    const QString number = label.left(p);
    for (const QChar c : number) {
        if (c < u'0' || c > u'9')
            return {};
    }
    return number;
}

bool isStreamAddress(const QString& url)
{
    // Strict parsing makes a malformed address invalid instead of repairing it.
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && !parsed.host().isEmpty()
        && (parsed.scheme() == QLatin1String("https") || parsed.scheme() == QLatin1String("http"));
}

} // namespace streamlookup

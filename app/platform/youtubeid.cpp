/*
 * Extracts a video id from an address by first checking the scheme, then the host, then the shape
 * of the path. Each step ends with no id as soon as something does not fit, and whatever is
 * returned has passed isVideoId(), so callers can put it into a request or a command line.
 */
#include "platform/youtubeid.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace streamlookup {
namespace {

bool isHostOrSubdomain(const QString& host, const QString& domain)
{
    // The added dot keeps the match on a label boundary: "m.youtube.com" passes, "notyoutube.com"
    // does not.
    return host == domain || host.endsWith(QLatin1Char('.') + domain);
}

// "/embed/ID" and the like: exactly two segments (a trailing "/" allowed).
std::optional<QString> idAfter(const QStringList& segments, const QString& prefix)
{
    if (segments.size() == 2 && segments.first() == prefix && isVideoId(segments.at(1)))
        return segments.at(1);
    return std::nullopt;
}

} // namespace

bool isVideoId(const QString& text)
{
    if (text.size() != 11)
        return false;
    for (const QChar c : text) {
        // Plain ASCII ranges, because QChar's own letter and digit tests would also accept other
        // scripts.
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
            || c == u'_';
        if (!ok)
            return false;
    }
    return true;
}

std::optional<QString> parseVideoId(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return std::nullopt;
    const QString host = url.host().toLower();
    // Skipping empty parts turns "/embed/ID/" into the two segments "embed" and "ID", so a
    // trailing slash does no harm.
    QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);

    if (isHostOrSubdomain(host, QStringLiteral("youtu.be"))) {
        if (segments.size() == 1 && isVideoId(segments.first()))
            return segments.first();
        return std::nullopt;
    }
    if (!isHostOrSubdomain(host, QStringLiteral("youtube.com"))
        && !isHostOrSubdomain(host, QStringLiteral("youtube-nocookie.com")))
        return std::nullopt;

    if (segments == QStringList{QStringLiteral("watch")}) {
        // The first "v" decides; a playlist ("list") beside it does not matter.
        const QString id = QUrlQuery(url).queryItemValue(QStringLiteral("v"), QUrl::FullyDecoded);
        return isVideoId(id) ? std::optional(id) : std::nullopt;
    }
    for (const char* prefix : {"embed", "shorts", "live", "v"}) {
        // "/embed/videoseries?list=..." is a playlist, though the word has 11 letters.
        if (const auto id = idAfter(segments, QLatin1String(prefix)); id && *id != QLatin1String("videoseries"))
            return id;
    }
    return std::nullopt;
}

} // namespace streamlookup

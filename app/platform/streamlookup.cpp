/*
 * Finds playable streams for an address: the video id is parsed out of it once, and both sources
 * are asked with that id, one after the other. Callers get failures as a LookupResult with a text.
 */
#include "platform/streamlookup.h"

#include "core/logcategories.h"
#include "platform/youtubeid.h"

namespace streamlookup {

StreamLookup::StreamLookup() : StreamLookup(YoutubeResolver::configured())
{}

StreamLookup::StreamLookup(YoutubeResolver::Options options, YtDlpBackend ytDlp)
    : m_options(std::move(options)), m_ytDlp(std::move(ytDlp))
{}

QCoro::Task<LookupResult> StreamLookup::lookup(QString address)
{
    const std::optional<QString> id = parseVideoId(address);
    if (!id)
        co_return LookupResult::failure(QStringLiteral("This is not the address of a YouTube video."));

    LookupResult builtIn = co_await m_resolver.resolve(*id, m_options);
    if (builtIn.ok && !builtIn.streams.isEmpty())
        co_return builtIn;
    if (m_ytDlp.available()) {
        LookupResult second = co_await m_ytDlp.resolve(*id);
        // An empty but playable answer from yt-dlp replaces only a built-in failure; if both found
        // the video without streams, the built-in answer stands.
        if (second.ok && (!second.streams.isEmpty() || !builtIn.ok))
            co_return second;
        qCInfo(lcLookup) << "yt-dlp found nothing either:" << second.error;
    }
    if (!builtIn.ok)
        qCInfo(lcLookup) << "lookup of" << *id << "failed:" << builtIn.error;
    co_return builtIn;
}

} // namespace streamlookup

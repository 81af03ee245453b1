/*
 * Turns the streams of a lookup into playable sources in lookup order, dropping those whose label
 * gives no quality text.
 */
#include "video/videosources.h"

namespace videosources {

QList<VideoUrlRes> toVideoUrls(const QList<streamlookup::Stream>& streams)
{
    QList<VideoUrlRes> out;
    for (const streamlookup::Stream& stream : streams) {
        const QString quality = streamlookup::qualityFromLabel(stream.qualityLabel);
        if (!quality.isEmpty())
            out.append({stream.url, quality});
    }
    return out;
}

} // namespace videosources

#pragma once

#include "platform/streamresult.h"
#include "platform/youtuberesolver.h"
#include "platform/ytdlpbackend.h"

#include <QCoroTask>
#include <QNetworkAccessManager>

namespace streamlookup {

// The YouTube stream lookup: an address that is not a YouTube video fails at
// once; otherwise the built-in resolver is asked, then yt-dlp when it is
// installed and the built-in one found nothing to play.
class StreamLookup
{
public:
    // The configured endpoint and client table, and yt-dlp from the PATH.
    StreamLookup();
    StreamLookup(YoutubeResolver::Options options, YtDlpBackend ytDlp = YtDlpBackend());

    QCoro::Task<LookupResult> lookup(QString address);

private:
    QNetworkAccessManager m_network;
    YoutubeResolver m_resolver{&m_network};
    YoutubeResolver::Options m_options;
    YtDlpBackend m_ytDlp;
};

} // namespace streamlookup

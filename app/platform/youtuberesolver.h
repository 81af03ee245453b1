#pragma once

#include "platform/lookupclients.h"
#include "platform/streamresult.h"

#include <QCoroTask>
#include <QUrl>

class QNetworkAccessManager;

namespace streamlookup {

// The built-in resolver: asks the video site's player endpoint about a video id
// as each client of the table in turn, and takes the first reply that offers
// combined streams. A reply that is playable but offers none counts as an
// answer (no streams) when no other client does better.
class YoutubeResolver
{
public:
    struct Options
    {
        QUrl endpoint;
        QList<LookupClient> clients;
        int timeoutMs = 30000;
    };
    // The endpoint, client table and reply time-out of the configuration.
    static Options configured();

    explicit YoutubeResolver(QNetworkAccessManager* network) : m_network(network) {}

    QCoro::Task<LookupResult> resolve(QString videoId, Options options);

private:
    QNetworkAccessManager* m_network;
};

} // namespace streamlookup

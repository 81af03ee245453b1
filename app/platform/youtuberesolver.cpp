/*
 * Asks the player endpoint once per client of the table, strictly one after the other, and stops
 * at the first reply with streams. Replies that do not settle the matter are remembered while the
 * loop goes on, and the best of them is returned at the end. The requests go through the network
 * manager given to the constructor, which must outlive a running resolve().
 */
#include "platform/youtuberesolver.h"

#include "core/config.h"
#include "core/logcategories.h"
#include "platform/playerreply.h"

#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <memory>

namespace streamlookup {

YoutubeResolver::Options YoutubeResolver::configured()
{
    const Config* config = Config::instance();
    return {QUrl(config->streamLookupEndpoint()), configuredClients(), config->receiveTimeoutMs()};
}

QCoro::Task<LookupResult> YoutubeResolver::resolve(QString videoId, Options options)
{
    if (!isStreamAddress(options.endpoint.toString()))
        co_return LookupResult::failure(QStringLiteral("The stream lookup endpoint is not a web address."));

    // The first result of each kind is kept, so the order of the client table decides which one is
    // reported.
    std::optional<LookupResult> playableWithoutStreams;
    std::optional<LookupResult> firstFailure;
    for (const LookupClient& client : options.clients) {
        QNetworkRequest request(options.endpoint);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        for (const auto& [name, value] : client.headers)
            request.setRawHeader(name, value);
        request.setTransferTimeout(options.timeoutMs);
        const QJsonObject body{{QStringLiteral("videoId"), videoId},
                               {QStringLiteral("context"), QJsonObject{{QStringLiteral("client"), client.context}}},
                               {QStringLiteral("contentCheckOk"), true},
                               {QStringLiteral("racyCheckOk"), true}};
        // The reply is released with deleteLater() on every way out: the coroutine may resume from
        // the reply's own signal, where deleting it at once would be unsafe.
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
            m_network->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)),
            [](QNetworkReply* r) { r->deleteLater(); });
        co_await reply.get();

        // An HTTP error such as 403 still has a status code, so it goes on to the parser and the
        // next client gets its turn.
        if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
            // The endpoint was not reached; the next client would not reach it either.
            qCWarning(lcLookup) << "player endpoint unreachable:" << reply->errorString();
            co_return firstFailure.value_or(
                LookupResult::failure(QStringLiteral("The video service could not be reached.")));
        }
        LookupResult result = parsePlayerReply(reply->readAll(), videoId);
        qCDebug(lcLookup) << "client" << client.name() << "ok" << result.ok << "streams" << result.streams.size()
                          << result.error;
        if (result.ok && !result.streams.isEmpty())
            co_return result;
        if (result.ok && !playableWithoutStreams)
            playableWithoutStreams = result;
        else if (!result.ok && !firstFailure)
            firstFailure = result;
    }
    if (playableWithoutStreams)
        co_return *playableWithoutStreams;
    // Any client that was asked has set one of the two results by now, so this text appears only
    // for an empty client table.
    co_return firstFailure.value_or(LookupResult::failure(QStringLiteral("No stream lookup client is configured.")));
}

} // namespace streamlookup

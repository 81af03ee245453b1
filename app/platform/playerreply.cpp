/*
 * Turns the player endpoint's JSON into a list of streams or a failure with a text for the user.
 * The checks run from the outside in: readable JSON, no error envelope, playable status, the right
 * video, and only then the stream entries. An unsuitable entry is skipped, while a failed check
 * ends the whole lookup.
 */
#include "platform/playerreply.h"

#include "core/jsonreader.h"

#include <QJsonDocument>

namespace streamlookup {
namespace {

const QString kUnreadable = QStringLiteral("The video service sent a reply that cannot be read.");

// Takes the first text there is: the reason, then the first non-empty message, then a sentence
// with the bare status, such as "This video cannot be played (ERROR)."
QString playabilityReason(const json::Reader& status)
{
    if (const auto reason = status.optString(QStringLiteral("reason")); reason && !reason->isEmpty())
        return *reason;
    for (const QJsonValue& message : status.any(QStringLiteral("messages")).toArray()) {
        if (message.isString() && !message.toString().isEmpty())
            return message.toString();
    }
    return QStringLiteral("This video cannot be played (%1).").arg(status.string(QStringLiteral("status")));
}

bool hasDrm(const json::Reader& format)
{
    // Any DRM family at all: the media engine cannot play protected streams.
    const QJsonValue families = format.any(QStringLiteral("drmFamilies"));
    if (families.isUndefined() || families.isNull())
        return false;
    // An empty array means no protection; a value of any other type counts as DRM, so an
    // unexpected form is left out rather than offered.
    return !(families.isArray() && families.toArray().isEmpty());
}

} // namespace

LookupResult parsePlayerReply(const QByteArray& body, const QString& videoId)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // Malformed JSON gives a null document, which fails this test too.
    if (!document.isObject())
        return LookupResult::failure(kUnreadable);
    // A json::ParseError from any reader below ends as the same unreadable failure, so callers get
    // a result and not that exception.
    try {
        const json::Reader reply(document.object());
        // An error envelope of the endpoint itself (a bad request, a refused key).
        if (reply.any(QStringLiteral("error")).isObject()) {
            const json::Reader error(reply.object(QStringLiteral("error")));
            return LookupResult::failure(error.optString(QStringLiteral("message"))
                                             .value_or(QStringLiteral("The video service refused the request.")));
        }
        const json::Reader status(reply.object(QStringLiteral("playabilityStatus")));
        if (status.string(QStringLiteral("status")) != QLatin1String("OK"))
            return LookupResult::failure(playabilityReason(status));

        const json::Reader details(reply.object(QStringLiteral("videoDetails")));
        if (details.string(QStringLiteral("videoId")) != videoId)
            return LookupResult::failure(QStringLiteral("The video service answered about another video."));

        QList<Stream> streams;
        // A reply without streaming data is still a success, with an empty list; callers must
        // expect that.
        if (reply.any(QStringLiteral("streamingData")).isObject()) {
            const json::Reader data(reply.object(QStringLiteral("streamingData")));
            for (const QJsonObject& object : data.objects(QStringLiteral("formats"))) {
                const json::Reader format(object);
                const auto url = format.optString(QStringLiteral("url"));
                const QString label = format.optString(QStringLiteral("qualityLabel")).value_or(QString());
                // The url is tested before it is dereferenced. A missing label has become the
                // empty text and is judged by qualityFromLabel() like any other.
                if (!url || !isStreamAddress(*url) || hasDrm(format) || qualityFromLabel(label).isEmpty())
                    continue;
                // The label is stored as the service wrote it, not as the quality read from it.
                streams.append({label, *url});
            }
        }
        return LookupResult::success(streams);
    } catch (const json::ParseError&) {
        return LookupResult::failure(kUnreadable);
    }
}

} // namespace streamlookup

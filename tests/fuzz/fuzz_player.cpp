// Fuzzes the stream lookup's readers with the same input: the player endpoint's
// reply, yt-dlp's description and the client table of the settings, plus the
// video address of a lesson. Their results go straight to the media engine and
// into request headers, so besides not crashing they must keep their promises:
// only http(s) streams with a quality, never a stream of another video, never a
// header with a line break.
#include "platform/lookupclients.h"
#include "platform/playerreply.h"
#include "platform/streamlookup.h"
#include "platform/youtubeid.h"
#include "platform/ytdlpbackend.h"
#include "roundtrip.h"
#include "video/videosources.h"

#include <cstdint>

using namespace streamlookup;

namespace {

// The fixtures' video; replies about any other one must not be played for it.
const QString kVideoId = QStringLiteral("abcDEF12-_x");

void require(bool condition, const char* what)
{
    if (!condition)
        fuzz::fail(what);
}

void checkResult(const LookupResult& result)
{
    if (!result.ok) {
        require(result.streams.isEmpty() && !result.error.isEmpty(), "a failure without its reason, or with streams");
        return;
    }
    require(result.error.isEmpty(), "a success with an error");
    for (const Stream& stream : result.streams) {
        require(isStreamAddress(stream.url), "a stream that is not an http(s) address");
        require(!qualityFromLabel(stream.qualityLabel).isEmpty(), "a stream without a quality");
    }
    // Each stream becomes one source, and the sources survive their own text.
    const QList<VideoUrlRes> sources = videosources::toVideoUrls(result.streams);
    require(sources.size() == result.streams.size(), "a stream was lost on the way to the sources");
    fuzz::roundTrip(
        json::listText(sources).toUtf8(), [](const QByteArray& t) { return videoUrlResFromJson(json::parseText(t)); },
        [](const QList<VideoUrlRes>& s) { return json::listText(s); });
}

// Reads `parse` for the video the reply names (so that its streams are reached)
// and for the fixtures' video, which may only succeed when that is the one named.
template <class Parse> void checkLookup(const QByteArray& body, const QString& namedId, Parse parse)
{
    if (isVideoId(namedId) && namedId != kVideoId)
        checkResult(parse(body, namedId));
    const LookupResult result = parse(body, kVideoId);
    checkResult(result);
    require(!result.ok || namedId == kVideoId, "streams of another video were accepted");
}

void checkClients(const QByteArray& text)
{
    QList<LookupClient> clients;
    try {
        clients = parseClients(text);
    } catch (const json::ParseError&) {
        return;
    }
    require(!clients.isEmpty(), "an empty client table was accepted");
    for (const LookupClient& client : clients) {
        require(client.context.value(QStringLiteral("clientName")).isString()
                    && client.context.value(QStringLiteral("clientVersion")).isString(),
                "a client without its name and version");
        for (const auto& [name, value] : client.headers) {
            require(!name.contains('\n') && !name.contains('\r') && !value.contains('\n') && !value.contains('\r'),
                    "a header with a line break");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    const QString playerId
        = object.value(QStringLiteral("videoDetails")).toObject().value(QStringLiteral("videoId")).toString();
    checkLookup(body, playerId, &parsePlayerReply);
    checkLookup(body, object.value(QStringLiteral("id")).toString(), &parseYtDlpJson);
    checkClients(body);
    if (const auto id = parseVideoId(QString::fromUtf8(body)))
        require(isVideoId(*id), "an address gave an id that is not one");
    return 0;
}

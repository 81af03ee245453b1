/*
 * Answers a stream lookup with JSON built from the service's own video records and files. The
 * request body gives a video id, which is matched against the stored code; each source of that
 * video then becomes one format entry with a URL under /files/. A malformed request gets status
 * 400, while an unknown id gets status 200 with the error inside the body.
 */
#include "api/player.h"

#include "api/videos.h"
#include "context.h"
#include "db.h"
#include "service.h"

#include <httplib.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

void setJson(httplib::Response& response, const QJsonObject& object, int status = 200)
{
    response.status = status;
    response.set_content(QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

// Describes one stored file as a stream entry. The codec strings depend on the container alone and
// are not read from the file.
QJsonObject format(const Service& service, const videos::Source& source, const QString& origin)
{
    // toInt() gives 0 when the quality is not a plain number, and the entry then falls into the
    // lower class.
    const int height = source.quality.toInt();
    const bool mp4 = source.container == QLatin1String("mp4");
    // The size is read from disk on each request; QFileInfo reports 0 for a file that does not
    // exist.
    const qint64 size = QFileInfo(service.files.absolutePath(source.path)).size();
    // Height 720 and above takes the higher itag and hd720. An mp4 of 720 gets itag 22 and width
    // 1280; one of 480 gets itag 18 and width 853, because the integer division drops the
    // fraction. The content length is sent as text, not as a number.
    return {
        {QStringLiteral("itag"), mp4 ? (height >= 720 ? 22 : 18) : (height >= 720 ? 45 : 43)},
        {QStringLiteral("url"), origin + QStringLiteral("/files/") + source.path},
        {QStringLiteral("mimeType"),
         mp4 ? QStringLiteral("video/mp4; codecs=\"avc1.42001E, mp4a.40.2\"")
             : QStringLiteral("video/webm; codecs=\"vp9, opus\"")},
        {QStringLiteral("width"), height * 16 / 9},
        {QStringLiteral("height"), height},
        {QStringLiteral("quality"), height >= 720 ? QStringLiteral("hd720") : QStringLiteral("medium")},
        {QStringLiteral("qualityLabel"), source.quality + QStringLiteral("p")},
        {QStringLiteral("contentLength"), QString::number(size)},
    };
}

} // namespace

void answerPlayer(Service& service, const httplib::Request& request, httplib::Response& response)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(request.body), &error);
    // Reading before the checks works because a document that is not an object gives an empty one,
    // and a videoId that is not a string becomes empty. The condition below catches both.
    const QString videoId = document.object().value(QStringLiteral("videoId")).toString();
    if (error.error != QJsonParseError::NoError || !document.isObject() || videoId.isEmpty()) {
        return setJson(
            response,
            {{QStringLiteral("error"),
              QJsonObject{{QStringLiteral("code"), 400},
                          {QStringLiteral("message"), QStringLiteral("Request contains an invalid argument.")},
                          {QStringLiteral("status"), QStringLiteral("INVALID_ARGUMENT")}}}},
            400);
    }
    // Only rows of type youtube match, so the code of another kind of video is answered as
    // unavailable.
    const auto row = service.db.one("SELECT id, title, duration_seconds FROM videos "
                                    "WHERE code = ? AND video_type = 'youtube'",
                                    {videoId});
    if (!row) {
        return setJson(response,
                       {{QStringLiteral("playabilityStatus"),
                         QJsonObject{{QStringLiteral("status"), QStringLiteral("ERROR")},
                                     {QStringLiteral("reason"), QStringLiteral("Video unavailable")}}}});
    }
    const QString base = requestOrigin(service, request);
    QJsonArray formats;
    for (const videos::Source& source : videos::sources(service, row->integer("id"), QStringLiteral("mp4")))
        formats.append(format(service, source, base));
    // All streams go into formats, and adaptiveFormats is sent as an empty array.
    setJson(response,
            {
                {QStringLiteral("playabilityStatus"), QJsonObject{{QStringLiteral("status"), QStringLiteral("OK")}}},
                {QStringLiteral("videoDetails"),
                 QJsonObject{{QStringLiteral("videoId"), videoId},
                             {QStringLiteral("title"), row->text("title")},
                             {QStringLiteral("lengthSeconds"), QString::number(row->integer("duration_seconds"))}}},
                {QStringLiteral("streamingData"),
                 QJsonObject{{QStringLiteral("formats"), formats}, {QStringLiteral("adaptiveFormats"), QJsonArray()}}},
            });
}

// Video sources for lessons and classes: hosted qualities, download qualities, the class page.
#include "api/videos.h"

#include "api/endpoints.h"
#include "api/enrolment.h"
#include "context.h"
#include "db.h"
#include "service.h"

#include <QJsonObject>
#include <QRegularExpression>

#include <map>

namespace videos {

// Reduces the stored files to one per height. The map is keyed by the number, so 360 sorts before
// 1080, which as text it would not. A quality that is not a number converts to 0, and all such
// files compete for one entry.
std::vector<Source> sources(Service& service, qint64 videoId, const QString& preferred)
{
    std::map<int, Source> byQuality;
    for (const Row& row :
         service.db.query("SELECT quality, container, path FROM video_files WHERE video_id = ?", {videoId})) {
        Source source{row.text("quality"), row.text("container"), row.text("path")};
        const int height = source.quality.toInt();
        auto found = byQuality.find(height);
        // The first file of a height is taken whatever its container, and a preferred one replaces
        // it. With "mp4" preferred, 360 webm, 360 mp4 and 720 webm give 360 mp4 and 720 webm, so
        // callers can still receive the other container.
        if (found == byQuality.end() || source.container == preferred)
            byQuality[height] = source;
    }
    std::vector<Source> list;
    for (auto& entry : byQuality)
        list.push_back(entry.second);
    return list;
}

QString youtubeId(const QString& address)
{
    // The id is the 11 characters right after one of these markers, found anywhere in the text:
    // "watch?v=abcdefghijk&t=5" gives "abcdefghijk". A bare id has no marker and comes back
    // trimmed.
    static const QRegularExpression pattern(
        QStringLiteral("(?:[?&]v=|youtu\\.be/|/embed/|/shorts/|/live/|/v/)([A-Za-z0-9_-]{11})"));
    const QRegularExpressionMatch match = pattern.match(address);
    return match.hasMatch() ? match.captured(1) : address.trimmed();
}

} // namespace videos

namespace {

// A video is open to a user through a lesson of a held course or a started class of one.
void requireVideoAccess(Context& c, qint64 videoId)
{
    // An unknown video is told apart here, so that the later refusal can speak of enrolment. Every
    // refusal is thrown, and returning normally means access is granted.
    if (!c.db().one("SELECT 1 FROM videos WHERE id = ?", {videoId}))
        throw ApiError{QStringLiteral("Video not found.")};
    // Both queries below bind these in order: the video id fills their own placeholder, the user
    // and the time those in the enrolledCourse condition appended at the end.
    const Params params{videoId, c.user().id, c.now};
    const bool lesson = c.db()
                            .one("SELECT 1 FROM topic_videos tv JOIN topics t ON t.id = tv.topic_id "
                                 "JOIN subjects s ON s.id = t.subject_id WHERE tv.video_id = ? AND s.course_id"
                                     + enrolment::enrolledCourse,
                                 params)
                            .has_value();
    // A lesson grants access at once, so a video that is also used in a class does not wait for
    // that class to start.
    if (lesson)
        return;
    const auto live = c.db().one(
        "SELECT start_at FROM live_classes WHERE video_id = ? AND course_id" + enrolment::enrolledCourse, params);
    if (!live)
        throw ApiError{QStringLiteral("You are not enrolled in the course of this video.")};
    if (live->integer("start_at") > c.now)
        throw ApiError{QStringLiteral("This class has not started yet.")};
}

// Keeps the order of videos::sources, lowest quality first, and turns each stored path into a URL.
// A video without files gives an empty list, which the callers turn into their own message.
QJsonArray sourceList(Context& c, qint64 videoId, const QString& preferred)
{
    QJsonArray list;
    for (const videos::Source& source : videos::sources(c.service, videoId, preferred))
        list.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("video/") + source.container},
                                {QStringLiteral("quality"), source.quality},
                                {QStringLiteral("url"), c.fileUrl(source.path)}});
    return list;
}

Reply hostedVideo(Context& c)
{
    const qint64 videoId = c.form.requiredInt(QStringLiteral("video_id"));
    requireVideoAccess(c, videoId);
    const QJsonArray list = sourceList(c, videoId, QStringLiteral("mp4"));
    if (list.isEmpty())
        return Reply::fail(QStringLiteral("This video is not available yet."));
    return Reply::ok(list);
}

Reply downloadQualities(Context& c)
{
    const QString address = c.form.requiredText(QStringLiteral("youtube_video_id")).trimmed();
    // The address is first compared exactly as stored; only when that finds nothing is the id
    // extracted and compared with the code column.
    auto row = c.db().one("SELECT id FROM videos WHERE video_url = ?", {address});
    if (!row)
        row = c.db().one("SELECT id FROM videos WHERE code = ?", {videos::youtubeId(address)});
    if (!row)
        return Reply::fail(QStringLiteral("Video not found."));
    // Access can be checked only now, because the request names the video by address and the check
    // needs its row id.
    requireVideoAccess(c, row->integer("id"));
    // Downloads are kept as .mp4 by the client, so MP4 files are offered where they exist.
    const QJsonArray list = sourceList(c, row->integer("id"), QStringLiteral("mp4"));
    if (list.isEmpty())
        return Reply::fail(QStringLiteral("This video cannot be downloaded."));
    return Reply::ok(list);
}

// Returns a whole HTML page as one string. It does no access check itself, so the caller must have
// done that.
QString classPage(Context& c, const Row& live)
{
    // A class that is live now plays on in a loop, as a live stream would.
    const bool liveNow = live.integer("start_at") <= c.now && live.integer("end_at") > c.now;
    QString sources;
    // Preferring webm matters here: where a height has both containers, an mp4 pick would be
    // dropped by the filter below and that quality lost.
    const auto list = videos::sources(c.service, live.integer("video_id"), QStringLiteral("webm"));
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // The web view of the client plays WebM only; higher qualities first.
        if (it->container == QLatin1String("webm"))
            sources += QStringLiteral("<source src=\"%1\" type=\"video/webm\">").arg(c.fileUrl(it->path).toString());
    }
    // Escaped once, for the title element. The script reads the title back from document.title
    // instead of having it pasted into JavaScript, where HTML escaping would not fit.
    const QString title = live.text("title").toHtmlEscaped();
    // No webm source, even if mp4 files exist, leads to the notice. The arguments go in by number
    // in a single call, so %3 may stand before %1, and a percent sign inside an inserted value is
    // not taken for a placeholder.
    const QString body = sources.isEmpty()
        ? QStringLiteral("<p class=\"missing\">The recording of this class is not available.</p>")
        // The title says how the video stands (a play or a pause sign, then
        // the class and the time), for whoever watches the page: it changes
        // when the video starts, stops or is moved.
        : QStringLiteral("<script>const shown = document.title; function show(v) { document.title = (v.paused ? "
                         "'\u23F8 ' : '\u25B6 ') + shown + ' ' + v.currentTime.toFixed(1) }</script>"
                         "<video controls autoplay playsinline%3 poster=\"%1\" onplaying=\"show(this)\" "
                         "onpause=\"show(this)\" onseeked=\"show(this)\">%2</video>")
              .arg(c.fileUrl(live.text("thumbnail")).toString().toHtmlEscaped(), sources,
                   liveNow ? QStringLiteral(" loop") : QString());
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>%1</title>"
                          "<style>html,body{margin:0;height:100%;background:#000;color:#fff;font-family:sans-serif}"
                          "video{display:block;width:100%;height:100%;object-fit:contain}"
                          ".missing{padding:2em;text-align:center}</style></head><body>%2</body></html>")
        .arg(title, body);
}

// Unlike the other two endpoints, this answers with a page rather than a list, and a missing
// recording still counts as a success, with the notice inside the page.
Reply liveVideo(Context& c)
{
    const qint64 videoId = c.form.requiredInt(QStringLiteral("video_id"));
    const QString code = c.form.text(QStringLiteral("video_code")).trimmed();
    const auto live = c.db().one("SELECT l.title, l.video_id, l.start_at, l.end_at, v.video_url, v.thumbnail "
                                 "FROM live_classes l "
                                 "JOIN videos v ON v.id = l.video_id WHERE l.video_id = ?",
                                 {videoId});
    if (!live)
        return Reply::fail(QStringLiteral("Live class not found."));
    // The code is optional; when given, it must equal the stored video_url exactly, apart from
    // surrounding spaces.
    if (!code.isEmpty() && code != live->text("video_url"))
        return Reply::fail(QStringLiteral("The video code does not belong to this class."));
    requireVideoAccess(c, videoId);
    return Reply::ok(classPage(c, *live));
}

} // namespace

std::vector<Endpoint> videoEndpoints()
{
    return {
        {"/get-bunny-video", hostedVideo},
        {"/getvideQuality", downloadQualities},
        {"/live-video", liveVideo},
    };
}

/*
 * Runs yt-dlp as a child process for one video and turns the JSON it prints into streams.
 * resolve() checks the id, starts the process, waits for its end without blocking the event loop,
 * and passes the output to parseYtDlpJson(). The parser does not touch the process, so it can be
 * used on any text.
 */
#include "platform/ytdlpbackend.h"

#include "core/jsonreader.h"
#include "core/logcategories.h"
#include "platform/youtubeid.h"

#include <QCoroSignal>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

namespace streamlookup {
namespace {

// yt-dlp writes "none" for a codec a format lacks, so a picture-only format has "none" as its
// acodec.
bool isCodec(const std::optional<QString>& codec)
{
    return codec && !codec->isEmpty() && *codec != QLatin1String("none");
}

} // namespace

YtDlpBackend::YtDlpBackend(QString program, std::chrono::milliseconds timeout)
    : m_program(program.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("yt-dlp")) : program),
      m_timeout(timeout)
{}

QStringList YtDlpBackend::arguments(const QString& videoId)
{
    // "--" ends the options: an id may begin with "-".
    return {QStringLiteral("--ignore-config"),
            QStringLiteral("--no-exec"),
            QStringLiteral("--no-cache-dir"),
            QStringLiteral("--no-playlist"),
            QStringLiteral("--no-warnings"),
            QStringLiteral("-J"),
            QStringLiteral("--"),
            QStringLiteral("https://www.youtube.com/watch?v=") + videoId};
}

QCoro::Task<LookupResult> YtDlpBackend::resolve(QString videoId) const
{
    if (!isVideoId(videoId))
        co_return LookupResult::failure(QStringLiteral("Not a YouTube video id."));
    if (!available())
        co_return LookupResult::failure(QStringLiteral("yt-dlp is not installed."));
    // The process lives in the coroutine's frame, so it survives the wait below and is destroyed
    // on every return.
    QProcess process;
    process.setProgram(m_program);
    process.setArguments(arguments(videoId));
    // With the null device as input, yt-dlp reads end of file instead of waiting for someone to
    // type.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    // Starting is a fork and exec: quick, and a program that cannot start fails here.
    if (!process.waitForStarted(5000))
        co_return LookupResult::failure(QStringLiteral("yt-dlp could not be started."));
    // A very quick program may have ended during waitForStarted(); its finished signal would then
    // be gone, and waiting for it would last the whole time-out.
    if (process.state() != QProcess::NotRunning) {
        const auto finished = co_await qCoro(&process, &QProcess::finished, m_timeout);
        // The state is asked again because the process may end just as the time runs out; its
        // output is then used as usual.
        if (!finished && process.state() != QProcess::NotRunning) {
            process.kill();
            // Gives the killed process a moment to be reaped before the QProcess is destroyed.
            process.waitForFinished(2000);
            co_return LookupResult::failure(QStringLiteral("yt-dlp did not answer in time."));
        }
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QByteArray errors = process.readAllStandardError().trimmed();
        // Only the last 500 bytes are logged, as the message that explains the end usually comes
        // last.
        qCWarning(lcLookup) << "yt-dlp failed:" << errors.right(500);
        co_return LookupResult::failure(QStringLiteral("yt-dlp could not read the video."));
    }
    co_return parseYtDlpJson(process.readAllStandardOutput(), videoId);
}

LookupResult parseYtDlpJson(const QByteArray& text, const QString& videoId)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (!document.isObject())
        return LookupResult::failure(QStringLiteral("yt-dlp gave a description that cannot be read."));
    try {
        const json::Reader video(document.object());
        if (video.string(QStringLiteral("id")) != videoId)
            return LookupResult::failure(QStringLiteral("yt-dlp described another video."));
        QList<Stream> streams;
        for (const QJsonObject& object : video.objects(QStringLiteral("formats"))) {
            const json::Reader format(object);
            const auto url = format.optString(QStringLiteral("url"));
            const QJsonValue drm = format.any(QStringLiteral("has_drm")); // true, false or "maybe"
            // toBool() is false for a string, so "maybe" needs the second test; it counts as
            // protected.
            const bool protectedStream = drm.toBool() || drm.isString();
            const auto height = format.optInteger(QStringLiteral("height"));
            if (!url || !isStreamAddress(*url) || protectedStream || !height || *height <= 0
                || !isCodec(format.optString(QStringLiteral("vcodec")))
                || !isCodec(format.optString(QStringLiteral("acodec"))))
                continue;
            // A height of 720 becomes "720p", which qualityFromLabel() reads back as "720".
            streams.append({QString::number(*height) + QLatin1Char('p'), *url});
        }
        // When no format qualifies this is still a success with an empty list: the video was
        // described but offers nothing to play.
        return LookupResult::success(streams);
    } catch (const json::ParseError&) {
        return LookupResult::failure(QStringLiteral("yt-dlp gave a description that cannot be read."));
    }
}

} // namespace streamlookup

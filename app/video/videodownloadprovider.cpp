/*
 * Offers the qualities of a lesson video, downloads the chosen one and plays, lists or deletes the
 * stored copies. A lesson row starts in offerQualities, which fills m_qualities and remembers the
 * lesson in m_offered; chooseQuality then goes through askPermissionTask, which plays the file on
 * disk or calls download. The file path, built by storedPath from the ids and the quality, ties a
 * copy to its lesson, and the database row carries the same values for the downloads page. Several
 * downloads may run at once, but progress and cancelling follow the latest one.
 */
#include "video/videodownloadprovider.h"

#include "api/apiread.h"
#include "api/filedownload.h"
#include "core/config.h"
#include "core/jsonreader.h"
#include "core/logcategories.h"
#include "core/paths.h"
#include "kit/navigator.h"
#include "platform/permissions.h"
#include "session/session.h"
#include "store/databasehelper.h"
#include "video/lessonrows.h"
#include "video/storedvideo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <stdexcept>

namespace {

// Half an hour: 1800 s times 1000 gives 1,800,000 ms, the unit setTransferTimeout takes.
constexpr int kClientTimeoutMs = 1800 * 1000;

Form qualityForm(const QString& key, const QVariant& value, const QString& token)
{
    return Form{{key, value}, {QStringLiteral("token"), token}};
}

// Stands in for an id missing from a stored row: a row without a topic is looked for under topic
// 1. Playing and deleting must share this default, or they would work out different paths for the
// same row.
qint64 idOr1(const std::optional<qint64>& id)
{
    return id.value_or(1);
}

} // namespace

VideoDownloadProvider::VideoDownloadProvider(Session* session, LessonRows* lessons, QObject* parent)
    : ProviderBase(parent), m_session(session), m_lessons(lessons), m_progressNotice([this] { emit changed(); })
{}

VideoDownloadProvider::~VideoDownloadProvider() = default;

bool VideoDownloadProvider::enabled() const
{
    // The text must be exactly "yes"; another value, "true" or "1" included, reads as off.
    return Config::instance()->value(QStringLiteral("video-downloads")) == QLatin1String("yes");
}

// Call it before the first download: download() passes m_timeoutMs to each FileDownload as it is
// created, and the value is 0 until this has run.
void VideoDownloadProvider::configureClient()
{
    m_timeoutMs = kClientTimeoutMs;
    m_network.setTransferTimeout(kClientTimeoutMs);
}

// Both quality requests end here and differ just in path and key. The previous list is replaced
// whatever comes back, so a refused or unreadable reply leaves it empty and m_hasQualities false.
// The answer carries the status alone; the records are read from m_qualities.
QCoro::Task<ApiResponse> VideoDownloadProvider::askQualities(QString path, QString key, QVariant value)
{
    ApiRead<QList<VideoQualityRes>> read = co_await apiRead<QList<VideoQualityRes>>(
        qualityForm(key, value, m_session->token()), path, &videoQualityResFromJson);
    m_qualities.setRecords(read.value.value_or(QList<VideoQualityRes>()));
    // The stored qualities may have been read before this reply came, and the new records do not
    // know of them yet. Marking here as well as in readStoredQualities makes the order of the two
    // answers irrelevant.
    markStored();
    m_hasQualities = read.value.has_value();
    // A refusal says why; qualities that cannot be read say so too, rather
    // than leaving the sheet empty without a word.
    if (!read.response.status)
        Navigator::instance()->showErrorMessage(read.response.messageText(), 1);
    else if (read.unreadable())
        Navigator::instance()->showErrorMessage(QStringLiteral("Something went wrong."), 1);
    ApiResponse out;
    out.status = read.value.has_value();
    emit changed();
    co_return out;
}

// Compares by label: with "720" in m_storedQualities, the row labelled "720" becomes stored and
// the row labelled "480" does not. Marks are also taken away again when a label is no longer in
// the list.
void VideoDownloadProvider::markStored()
{
    // Row by row: the sheet's cards stay while the stored copies are read.
    for (int row = 0; row < m_qualities.rowCount(); ++row) {
        VideoQualityRes quality = m_qualities.records().at(row);
        const bool stored = m_storedQualities.contains(quality.label());
        if (quality.stored != stored) {
            quality.stored = stored;
            m_qualities.setRecord(row, quality);
        }
    }
}

QCoro::Task<ApiResponse> VideoDownloadProvider::getVideoQualityTask(QString videoUrl)
{
    return askQualities(QStringLiteral("/getvideQuality"), QStringLiteral("youtube_video_id"), videoUrl);
}

QCoro::Task<ApiResponse> VideoDownloadProvider::getVideoQualityFromCdnTask(qint64 videoId)
{
    return askQualities(QStringLiteral("/get-bunny-video"), QStringLiteral("video_id"), videoId);
}

// Takes the lesson by value, because it is still needed after the await, when the caller may have
// moved on. A failed read counts as no stored copies: the cards lose their marks, but choosing a
// kept quality still plays it, since askPermissionTask looks at the disk.
QCoro::Task<> VideoDownloadProvider::readStoredQualities(Lesson lesson)
{
    QStringList stored;
    try {
        stored = co_await DatabaseHelper::instance().getVideoQualities(lesson.courseId, lesson.subjectId,
                                                                       lesson.topicId, lesson.video.videoId);
    } catch (const DatabaseError& e) {
        qCWarning(lcDownload) << "cannot read the stored qualities:" << e.message();
    }
    // A sheet of another lesson opened since: its own read decides.
    if (m_offered && m_offered->video.videoId == lesson.video.videoId && m_offered->courseId == lesson.courseId
        && m_offered->subjectId == lesson.subjectId && m_offered->topicId == lesson.topicId) {
        m_storedQualities = stored;
        markStored();
        emit changed();
    }
}

QCoro::Task<bool> VideoDownloadProvider::offerQualitiesTask(CourseVideo video, qint64 courseId, qint64 subjectId,
                                                            qint64 topicId)
{
    const Lesson lesson{video, courseId, subjectId, topicId};
    // Must be set before readStoredQualities starts, which compares its lesson with this one and
    // drops its answer when they differ.
    m_offered = lesson;
    m_storedQualities.clear();
    // The stored qualities are read while the service is asked.
    readStoredQualities(lesson);
    const ApiResponse response = video.videoType == QLatin1String("bunny_cdn")
        ? co_await getVideoQualityFromCdnTask(video.videoId)
        : co_await getVideoQualityTask(video.videoUrl);
    // By now the model holds the new records, so the sheet can open on them. A failure needs no
    // message here, as askQualities has shown it.
    if (response.status)
        emit qualitiesOffered();
    co_return response.status;
}

void VideoDownloadProvider::offerQualities(int row)
{
    if (const std::optional<LessonRows::Lesson> lesson = m_lessons->lesson(row))
        offerQualitiesTask(lesson->video, lesson->courseId, lesson->subjectId, lesson->topicId);
}

// The index counts rows of m_qualities: with three offered, 0 to 2 are accepted, and -1 or 3 is
// ignored. A quality without an address is passed on with an empty one, which does not matter for
// a stored copy, as the address is used just for downloading.
void VideoDownloadProvider::chooseQuality(int index)
{
    const QList<VideoQualityRes>& offered = m_qualities.records();
    if (!m_offered || index < 0 || index >= offered.size())
        return;
    const Lesson& lesson = *m_offered;
    askPermissionTask(lesson.courseId, lesson.video, offered[index].label(), lesson.subjectId, lesson.topicId,
                      offered[index].url.value_or(QString()));
}

// Downloading, playing and deleting all find the file through this method. A change to the parts
// of the name, or to the folder, would cut off the copies already on disk.
QString VideoDownloadProvider::storedPath(qint64 courseId, const CourseVideo& video, const QString& quality,
                                          qint64 subjectId, qint64 topicId)
{
    return storedvideo::filePath(paths::documents(), video.videoId, courseId, subjectId, topicId, quality);
}

// Ends once playback or the download has been started, not when the download is complete:
// download() is not awaited and reports its own outcome. The arguments are taken by value, so they
// do not depend on the sheet that supplied them.
QCoro::Task<> VideoDownloadProvider::askPermissionTask(qint64 courseId, CourseVideo video, QString quality,
                                                       qint64 subjectId, qint64 topicId, QString address)
{
    try {
        if (!QDir(paths::ensure(paths::documents())).exists())
            throw std::runtime_error("the documents folder cannot be made");
        const QString path = storedPath(courseId, video, quality, subjectId, topicId);
        emit changed();

        // An empty text means storage may be used. Otherwise the text is the reason, and neither
        // playback nor a download begins.
        if (const QString refusal = permissions::storageRefusal(); !refusal.isEmpty()) {
            Navigator::instance()->showErrorMessage(refusal);
            co_return;
        }
        // Only a finished download has this name: a running or broken one is
        // still under its partial name.
        if (QFile::exists(path))
            decryptAndPlayVideo(courseId, video, quality, subjectId, topicId);
        else
            download({video, courseId, subjectId, topicId}, quality, address, path);
    } catch (const std::exception& e) {
        Navigator::instance()->showErrorMessage(QStringLiteral("CATCH ERROR: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<> VideoDownloadProvider::download(Lesson lesson, QString quality, QString address, QString path)
{
    // A second tap on the same copy while it downloads would write the same
    // partial file twice over.
    if (m_writing.contains(path))
        co_return;
    // Entered before the first await, so that a second call for the same path already finds it. It
    // is taken out again after run() whatever the result, which lets a failed download be tried
    // anew.
    m_writing.insert(path);
    m_lessons->setVideoDownloading(lesson.video.videoId, true);
    emit changed();

    auto* download = new FileDownload({&m_network, m_timeoutMs, true}, this);
    m_cancelHandle = download;
    // Both pointers move to the newest download. If A runs and B is started, the progress shown
    // and the cancel control belong to B, while A carries on without them.
    m_running = download;
    // A new download starts from nothing, not from the last one's 100 %.
    m_downloadProgress = 0;
    const FileDownload::Result result
        = co_await download->run(QUrl(address), path, [this, download](qint64 received, qint64 total) {
              // An earlier download that still runs leaves the shared progress alone.
              if (m_running == download) {
                  // A fraction, not a percentage: 25 MB of 100 MB gives 0.25. The cast keeps the
                  // division from being done in whole numbers, which would give 0 until the end.
                  m_downloadProgress = double(received) / double(total);
                  m_progressNotice.request();
              }
          });
    // The client's own words for a failed reply (a cancellation included); a
    // file that could not be written says what it was doing.
    const QString error = download->fileFailed()
        ? QStringLiteral("Error while downloading video. ") + download->errorText()
        : download->errorText();
    // The error text is copied out first. The pointer may still be compared in endDownload,
    // because deleteLater leaves the object alive until control is back in the event loop.
    download->deleteLater();
    m_writing.remove(path);
    // Comes before the result is looked at, so that success, failure and cancellation all clear
    // the row's running mark.
    endDownload(lesson, download);

    if (result != FileDownload::Result::done) {
        Navigator::instance()->showErrorMessage(error);
        emit downloadEnded(false, lesson.video.title);
        co_return;
    }
    Navigator::instance()->showErrorMessage(QStringLiteral("Video downloaded successfully"), 2, SnackbarType::info);

    // The ids and the quality are the very ones the path was built from; playDownload and
    // deleteDownload rebuild the path from this row, so they must be recorded unchanged.
    CourseVideo row = lesson.video;
    row.videoQuality = quality;
    row.courseId = lesson.courseId;
    row.subjectId = lesson.subjectId;
    row.topicId = lesson.topicId;
    row.videoDownloadedAt = storedvideo::downloadedAtText(QDateTime::currentDateTime());
    try {
        // The row comes after the file has its name: a row never points at a
        // file that is still coming in.
        co_await DatabaseHelper::instance().insertVideoData(row);
    } catch (const DatabaseError& e) {
        // The file stays and the download still counts as stored. The lesson row can play it,
        // while the downloads page, which reads the table, does not list it.
        qCWarning(lcDownload) << "the downloaded video was not recorded:" << e.message();
    }
    emit downloadEnded(true, lesson.video.title);
}

void VideoDownloadProvider::endDownload(const Lesson& lesson, const FileDownload* download)
{
    m_lessons->setVideoDownloading(lesson.video.videoId, false);
    // An earlier download that ends while a later one runs leaves the shared
    // progress and the cancel handle to the later one: its failure must not
    // stop a download the student started since.
    if (m_running == download) {
        m_progressNotice.stop();
        m_downloadProgress = 0;
        m_cancelHandle.clear();
        m_running.clear();
    }
    emit changed();
}

// Stops the latest download; with none running it just resets the progress. The row's mark, the
// entry in m_writing and the message are left to download(), which goes on when run() returns.
// m_running also stays set until then, so that endDownload recognises the download.
void VideoDownloadProvider::cancleDownload()
{
    m_progressNotice.stop();
    m_downloadProgress = 0;
    if (m_cancelHandle)
        m_cancelHandle->cancel();
    m_cancelHandle.clear();
    emit changed();
}

// Serves both the lesson row and the downloads page. The path is worked out here again, so the ids
// and quality given must be those the copy was stored under.
void VideoDownloadProvider::decryptAndPlayVideo(qint64 courseId, const CourseVideo& video, const QString& quality,
                                                qint64 subjectId, qint64 topicId)
{
    const QString path = storedPath(courseId, video, quality, subjectId, topicId);
    emit changed();
    // The file is played exactly as it was received.
    // The stored copy keeps its place with the lesson it was downloaded from.
    Navigator::instance()->push(
        QStringLiteral("PlayVideoIndex"),
        {{QStringLiteral("path"), path}, {QStringLiteral("lesson"), video.toJson().toVariantMap()}});
}

QCoro::Task<> VideoDownloadProvider::loadDownloadsTask()
{
    m_downloads.setRecords({});
    m_downloadsLoaded = false;
    emit changed();
    QList<CourseVideo> rows;
    try {
        rows = co_await DatabaseHelper::instance().getAllDownloadedVideosAs<CourseVideo>();
    } catch (const std::exception& e) {
        Navigator::instance()->showErrorMessage(QStringLiteral("Something went wrong."));
        qCWarning(lcDownload) << "cannot read the downloaded videos:" << e.what();
    }
    m_downloads.setRecords(rows);
    // Set after a failed read too, so the page can leave its waiting state, then with an empty
    // list.
    m_downloadsLoaded = true;
    emit changed();
}

void VideoDownloadProvider::playDownload(int row)
{
    const QList<CourseVideo>& rows = m_downloads.records();
    if (row < 0 || row >= rows.size())
        return;
    const CourseVideo& video = rows[row];
    decryptAndPlayVideo(idOr1(video.courseId), video, video.videoQuality.value_or(QString()), idOr1(video.subjectId),
                        idOr1(video.topicId));
}

void VideoDownloadProvider::deleteDownload(int row)
{
    // A copy of the list, since the row is removed from it and the result is then given back to
    // the model.
    QList<CourseVideo> rows = m_downloads.records();
    if (row < 0 || row >= rows.size())
        return;
    const CourseVideo video = rows[row];
    const QString quality = video.videoQuality.value_or(QString());
    try {
        const QString path
            = storedPath(idOr1(video.courseId), video, quality, idOr1(video.subjectId), idOr1(video.topicId));
        if (!QFile::exists(path)) {
            Navigator::instance()->showErrorMessage(QStringLiteral("File does not exist in storage."));
            return;
        }
        // The file goes first: if it cannot be removed, the throw skips the steps below, and both
        // the table row and the list entry remain.
        if (!QFile::remove(path))
            throw std::runtime_error(QFile(path).errorString().toStdString());
        // The video and quality are parameters, not captures: a coroutine keeps its parameters in
        // its own frame, whereas captures would vanish with the lambda object at the end of this
        // statement. The task is not awaited, so the list is updated without waiting for the
        // database.
        [](CourseVideo video, QString quality) -> QCoro::Task<> {
            try {
                co_await DatabaseHelper::instance().deleteVideo(idOr1(video.courseId), quality, idOr1(video.subjectId),
                                                                idOr1(video.topicId), video.videoId);
            } catch (const DatabaseError& e) {
                qCWarning(lcDownload) << "the row of a deleted video stays:" << e.message();
            }
        }(video, quality);
        rows.removeAt(row);
        m_downloads.setRecords(rows);
        emit changed();
        Navigator::instance()->showErrorMessage(QStringLiteral("Video deleted successfully"), 2, SnackbarType::info);
    } catch (const std::exception& e) {
        Navigator::instance()->showErrorMessage(QStringLiteral("Something went wrong while deleting ")
                                                + QString::fromUtf8(e.what()));
    }
}

#pragma once

// The list of downloaded lesson videos ("qor_database.db" in the documents
// folder): one row per downloaded copy and quality.
//
// A video crosses this class as the JSON members of its `CourseVideo` record
// (the columns of the table carry the same names), so any record with
// `toJson()` and `fromJson()` can use the typed overloads below.
//
// Every operation runs on the file's worker thread and is awaited; the awaiting
// coroutine resumes on its own thread. A failure is thrown from the co_await as
// DatabaseError.
#include "store/databaseerror.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <memory>

class SqlWorker;

class DatabaseHelper
{
public:
    static constexpr int version = 6;
    static QString fileName() { return QStringLiteral("qor_database.db"); }

    static DatabaseHelper& instance();

    // Adds a row even when the same video and quality are stored already.
    // "title", "video_id", "video_type", "thumbnail" and "video_url" are required.
    QCoro::Task<> insertVideoData(QJsonObject video);
    template <class Video> QCoro::Task<> insertVideoData(const Video& video) { return insertVideoData(video.toJson()); }

    // The distinct stored quality labels of one video.
    QCoro::Task<QStringList> getVideoQualities(qint64 courseId, qint64 subjectId, qint64 topicId, qint64 videoId);

    // Every row in table order; a row with no title, type, thumbnail or address
    // fails the operation.
    QCoro::Task<QList<QJsonObject>> getAllDownloadedVideos();
    template <class Video> QCoro::Task<QList<Video>> getAllDownloadedVideosAs()
    {
        QList<Video> videos;
        QCoro::Task<QList<QJsonObject>> reading = getAllDownloadedVideos();
        const QList<QJsonObject> rows = co_await std::move(reading);
        for (const QJsonObject& row : rows)
            videos.append(Video::fromJson(row));
        co_return videos;
    }

    // Removes the rows of one quality of one video; its other qualities stay.
    QCoro::Task<> deleteVideo(qint64 courseId, QString quality, qint64 subjectId, qint64 topicId, qint64 videoId);

    static QString path();

private:
    std::shared_ptr<SqlWorker> database();
};

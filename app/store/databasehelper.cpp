/*
 * Stores and reads the list of downloaded videos in one SQLite table, with JSON objects on the
 * caller's side. Each operation fetches the shared worker of the file, hands it a lambda and
 * returns the task that comes back; the lambda later runs on the worker thread with the open
 * connection. The lambdas own copies of their arguments, because the calling function may have
 * returned before they run. What they throw reaches the caller through the awaited task.
 */
#include "store/databasehelper.h"

#include "core/jsonreader.h"
#include "core/paths.h"
#include "core/record.h"
#include "store/localschema.h"
#include "store/sql.h"
#include "store/sqlworker.h"

#include <QDir>
#include <QJsonDocument>

namespace {

// The table allows NULL in these columns, so getAllDownloadedVideos() checks them itself on each
// row it reads.
const char* const kRequiredTexts[] = {"title", "video_type", "thumbnail", "video_url"};

} // namespace

DatabaseHelper& DatabaseHelper::instance()
{
    static DatabaseHelper shared;
    return shared;
}

QString DatabaseHelper::path()
{
    return QDir::toNativeSeparators(QDir(paths::documents()).filePath(fileName()));
}

// The schema is built on each call but used only when forFile() creates the worker; later calls
// find that worker by its absolute path. The registry keeps its own reference, so the pointer
// returned here may go out of scope while a job is still queued.
std::shared_ptr<SqlWorker> DatabaseHelper::database()
{
    return SqlWorker::forFile(path(), localSchema(version));
}

QCoro::Task<> DatabaseHelper::insertVideoData(QJsonObject video)
{
    return database()->run<void>([video](QSqlDatabase& db) {
        QVariantList values;
        // A parse error is turned into DatabaseError here, so callers have one exception type to
        // catch.
        try {
            const json::Reader r(video);
            // The order must match the column list of the INSERT below. The log line also reads by
            // position: 1 is video_id, 6 course_id, 7 subject_id and 8 topic_id.
            values = {r.string(QStringLiteral("title")),
                      r.integer(QStringLiteral("video_id")),
                      r.string(QStringLiteral("video_type")),
                      r.string(QStringLiteral("thumbnail")),
                      r.string(QStringLiteral("video_url")),
                      record::orNull(r.optString(QStringLiteral("video_quality"))),
                      record::orNull(r.optInteger(QStringLiteral("course_id"))),
                      record::orNull(r.optInteger(QStringLiteral("subject_id"))),
                      record::orNull(r.optInteger(QStringLiteral("topic_id"))),
                      record::orNull(r.optString(QStringLiteral("video_downloaded_at")))};
        } catch (const json::ParseError& e) {
            throw DatabaseError(QStringLiteral("not a video record: %1").arg(QString::fromUtf8(e.what())));
        }
        qCDebug(lcDatabase).noquote()
            << QStringLiteral("Inserting data course_id: %1, topic_id: %2, subject_id: %3, video_id: %4,")
                   .arg(values[6].toString(), values[8].toString(), values[7].toString(), values[1].toString());
        // The id column is left out, so SQLite numbers the row itself.
        sql::exec(db,
                  QStringLiteral(
                      "INSERT INTO videos (title, video_id, video_type, thumbnail, video_url, video_quality, "
                      "course_id, subject_id, topic_id, video_downloaded_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  values);
    });
}

QCoro::Task<QStringList> DatabaseHelper::getVideoQualities(qint64 courseId, qint64 subjectId, qint64 topicId,
                                                           qint64 videoId)
{
    return database()->run<QStringList>([=](QSqlDatabase& db) {
        // The values follow the placeholders, not the parameter list. All four are qint64, so a
        // swapped pair would still compile and simply match the wrong rows.
        QSqlQuery rows = sql::exec(db,
                                   QStringLiteral("SELECT DISTINCT video_quality FROM videos WHERE video_id = ? AND "
                                                  "topic_id = ? AND course_id = ? AND subject_id = ?"),
                                   {videoId, topicId, courseId, subjectId});
        QStringList qualities;
        while (rows.next()) {
            qCDebug(lcDatabase) << "quality row" << rows.value(0);
            if (!rows.value(0).isNull()) // a row stored without a label is no quality to offer
                qualities.append(rows.value(0).toString());
        }
        return qualities;
    });
}

QCoro::Task<QList<QJsonObject>> DatabaseHelper::getAllDownloadedVideos()
{
    return database()->run<QList<QJsonObject>>([](QSqlDatabase& db) {
        QSqlQuery rows = sql::exec(db, QStringLiteral("SELECT * FROM videos"));
        QList<QJsonObject> videos;
        while (rows.next()) {
            QJsonObject row = sql::rowObject(rows);
            qCDebug(lcDatabase).noquote() << QJsonDocument(row).toJson(QJsonDocument::Compact);
            // rowObject() turns NULL into a JSON null, which fails isString(); an empty text
            // passes. One bad row ends the whole read, with no partial list. The message needs the
            // id, so that key is removed only after this check.
            for (const char* key : kRequiredTexts) {
                if (!row.value(QLatin1String(key)).isString())
                    throw DatabaseError(QStringLiteral("video row %1 has no %2")
                                            .arg(row.value(QLatin1String("id")).toInteger())
                                            .arg(QLatin1String(key)));
            }
            row.remove(QStringLiteral("id")); // the row number is ours, not the record's
            videos.append(row);
        }
        return videos;
    });
}

QCoro::Task<> DatabaseHelper::deleteVideo(qint64 courseId, QString quality, qint64 subjectId, qint64 topicId,
                                          qint64 videoId)
{
    return database()->run<void>([=](QSqlDatabase& db) {
        // Matching no row is not an error: the statement succeeds and the task ends normally.
        sql::exec(db,
                  QStringLiteral("DELETE FROM videos WHERE video_id = ? AND topic_id = ? AND course_id = ? AND "
                                 "subject_id = ? AND video_quality = ?"),
                  {videoId, topicId, courseId, subjectId, quality});
    });
}

/*
 * Remembers how far each user got in each lesson, one row per user and video. The operations queue
 * a lambda on the file's worker and return its task, and the lambdas capture only their arguments,
 * never the store. Writing and reading share one column list, so the statements, the bound values
 * and rowOf() have to change together.
 */
#include "store/positionstore.h"

#include "core/paths.h"
#include "store/sql.h"
#include "store/sqlworker.h"

#include <QDir>

namespace {

SqlSchema positionSchema()
{
    SqlSchema schema;
    schema.version = PositionStore::version;
    // The primary key is what ON CONFLICT (user, video_id) in save() relies on; SQLite rejects
    // that clause without a matching unique constraint. The index serves recent(), which filters
    // by user and sorts by updated_at.
    schema.createStatements = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS positions ("
                       "user TEXT NOT NULL, video_id INTEGER NOT NULL, title TEXT NOT NULL, "
                       "video_url TEXT NOT NULL, video_type TEXT NOT NULL, thumbnail TEXT NOT NULL, "
                       "position_ms INTEGER NOT NULL, duration_ms INTEGER NOT NULL, watched INTEGER NOT NULL, "
                       "updated_at INTEGER NOT NULL, PRIMARY KEY (user, video_id))"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS positions_recent ON positions (user, updated_at)"),
    };
    return schema;
}

// rowOf() reads these by position, 0 for video_id to 8 for updated_at. save() puts user in front,
// which makes its ten placeholders.
const QString kColumns = QStringLiteral(
    "video_id, title, video_url, video_type, thumbnail, position_ms, duration_ms, watched, updated_at");

// QtSql binds a null text as NULL; a lesson without a picture or address still
// has its row.
QString text(const QString& value)
{
    // A NULL would break the NOT NULL columns, and the conflict clause in save() covers only a
    // repeated key, so the whole save would fail.
    return value.isNull() ? QStringLiteral("") : value;
}

// The query must already stand on a row, so callers call next() first.
LessonPosition rowOf(const QSqlQuery& q)
{
    LessonPosition p;
    p.videoId = q.value(0).toLongLong();
    p.title = q.value(1).toString();
    p.videoUrl = q.value(2).toString();
    p.videoType = q.value(3).toString();
    p.thumbnail = q.value(4).toString();
    p.positionMs = q.value(5).toLongLong();
    p.durationMs = q.value(6).toLongLong();
    p.watched = q.value(7).toInt() != 0;
    p.updatedAtMs = q.value(8).toLongLong();
    return p;
}

} // namespace

QString PositionStore::defaultPath()
{
    return QDir(paths::appData()).filePath(fileName());
}

// Stores made for the same path share one worker. The file itself is opened by the first
// operation, so a failure to open shows there and not here.
PositionStore::PositionStore(const QString& path) : m_db(SqlWorker::forFile(path, positionSchema()))
{}

QCoro::Task<> PositionStore::save(QString user, LessonPosition p)
{
    return m_db->run<void>([user, p](QSqlDatabase& db) {
        // In the update part a bare column name is the stored value and excluded holds the new
        // one. With watched stored as 1 and a save that brings 0, max(1, 0) keeps 1, while
        // position_ms takes the new value even when it is smaller.
        sql::exec(db,
                  QStringLiteral("INSERT INTO positions (user, ") + kColumns
                      + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (user, video_id) DO "
                                       "UPDATE SET title = excluded.title, video_url = excluded.video_url, "
                                       "video_type = excluded.video_type, thumbnail = excluded.thumbnail, "
                                       "position_ms = excluded.position_ms, duration_ms = excluded.duration_ms, "
                                       "watched = max(watched, excluded.watched), updated_at = excluded.updated_at"),
                  {user, p.videoId, text(p.title), text(p.videoUrl), text(p.videoType), text(p.thumbnail), p.positionMs,
                   p.durationMs, p.watched ? 1 : 0, p.updatedAtMs});
    });
}

QCoro::Task<std::optional<LessonPosition>> PositionStore::find(QString user, qint64 videoId)
{
    return m_db->run<std::optional<LessonPosition>>([user, videoId](QSqlDatabase& db) {
        QSqlQuery q = sql::exec(db,
                                QStringLiteral("SELECT ") + kColumns
                                    + QStringLiteral(" FROM positions WHERE user = ? AND video_id = ?"),
                                {user, videoId});
        // The primary key allows at most one match, so a single next() is enough; no row gives
        // nullopt, not an error.
        return q.next() ? std::optional<LessonPosition>(rowOf(q)) : std::nullopt;
    });
}

QCoro::Task<QList<LessonPosition>> PositionStore::recent(QString user, int limit)
{
    return m_db->run<QList<LessonPosition>>([user, limit](QSqlDatabase& db) {
        // video_id settles the order of lessons with the same updated_at, so repeated calls list
        // them alike.
        QSqlQuery q = sql::exec(db,
                                QStringLiteral("SELECT ") + kColumns
                                    + QStringLiteral(" FROM positions WHERE user = ? ORDER BY updated_at DESC, "
                                                     "video_id DESC LIMIT ?"),
                                {user, limit});
        QList<LessonPosition> rows;
        while (q.next())
            rows.append(rowOf(q));
        return rows;
    });
}

QCoro::Task<> PositionStore::removeUser(QString user)
{
    return m_db->run<void>(
        [user](QSqlDatabase& db) { sql::exec(db, QStringLiteral("DELETE FROM positions WHERE user = ?"), {user}); });
}

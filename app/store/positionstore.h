#pragma once

// Where each lesson was left, per signed-in user ("qor_positions.db" in the
// data folder): one row per user and lesson, streamed or downloaded alike. It
// is a file of its own so the downloads and the running test keep their files
// and schema untouched.
//
// Every operation runs on the file's worker thread and is awaited; a failure
// is thrown from the co_await as DatabaseError.
#include "store/databaseerror.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class SqlWorker;

struct LessonPosition
{
    qint64 videoId = 0;
    QString title;
    QString videoUrl;
    QString videoType;
    QString thumbnail;
    qint64 positionMs = 0;
    qint64 durationMs = 0;
    bool watched = false;   // once reached 90 %; stays so after a start over
    qint64 updatedAtMs = 0; // milliseconds since the epoch, UTC
};

class PositionStore
{
public:
    static constexpr int version = 1;
    static QString fileName() { return QStringLiteral("qor_positions.db"); }
    static QString defaultPath();

    explicit PositionStore(const QString& path);

    // Adds or replaces the user's row of that lesson; `watched` is kept once set.
    QCoro::Task<> save(QString user, LessonPosition position);
    QCoro::Task<std::optional<LessonPosition>> find(QString user, qint64 videoId);
    // The user's lessons, the most recently left first; at most `limit` (all when negative).
    QCoro::Task<QList<LessonPosition>> recent(QString user, int limit = -1);
    // Forgets every lesson of the user.
    QCoro::Task<> removeUser(QString user);

private:
    std::shared_ptr<SqlWorker> m_db;
};

#pragma once

// One database file, one worker thread, one connection. Every job for the file
// runs on that thread in the order it was started; its result (or its
// DatabaseError) comes back to the thread that awaits it.
#include "core/logcategories.h"
#include "store/databaseerror.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QSqlDatabase>
#include <QThread>
#include <functional>
#include <memory>

// What a file holds: its schema version and the statements that create it.
struct SqlSchema
{
    int version = 0;
    QStringList createStatements;
    QString createLogLine; // written when a new file is created; may be empty
};

// The connection of one file. It is touched only on the worker thread: opened
// by the first job, closed when the thread ends.
class SqlConnection
{
public:
    SqlConnection(const QString& path, const SqlSchema& schema);
    QSqlDatabase& database(); // opens on first use; throws DatabaseError
    void close();

private:
    void open();

    QString m_path;
    SqlSchema m_schema;
    QString m_name;
    QSqlDatabase m_db;
};

class SqlWorker
{
public:
    // The one worker of this file, started on first use and kept for the run.
    static std::shared_ptr<SqlWorker> forFile(const QString& path, const SqlSchema& schema);

    SqlWorker(const QString& path, const SqlSchema& schema);
    ~SqlWorker();

    // Runs `job` on the worker. Hand the task on with a plain `return`, or keep
    // it in a named variable before `co_await`: g++ 12 destroys a capturing
    // lambda that is converted to the std::function argument inside a co_await
    // expression twice.
    template <class T> QCoro::Task<T> run(std::function<T(QSqlDatabase&)> job)
    {
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        promise->start();
        post([promise, job = std::move(job)](SqlConnection& connection) {
            try {
                if constexpr (std::is_void_v<T>)
                    job(connection.database());
                else
                    promise->addResult(job(connection.database()));
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        // Awaiting as QFuture<void> rethrows the job's exception without asking
        // for a result that a dropped job never produced.
        const QFuture<void> done(future);
        co_await done;
        if constexpr (!std::is_void_v<T>) {
            if (future.resultCount() == 0)
                throw DatabaseError(QStringLiteral("the database was closed before the operation ran"));
            co_return future.result();
        }
    }

    QString path() const { return m_path; }

private:
    class Thread;
    void post(std::function<void(SqlConnection&)> job);

    QString m_path;
    SqlConnection m_connection;
    std::unique_ptr<Thread> m_thread;
    QObject* m_context = nullptr; // lives on the worker thread; jobs are queued to it
};

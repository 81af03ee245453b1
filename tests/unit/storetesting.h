#pragma once

// Shared by the local database tests: awaiting an operation from a plain test
// function, and looking into a database file through a connection of our own.
#include "store/databaseerror.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <optional>

template <class T> struct Outcome
{
    std::optional<T> value; // set when the operation succeeded
    QString error;          // the DatabaseError's text when it failed
    bool onCallerThread = false;
    bool ok() const { return value.has_value(); }
};
struct Done
{};

namespace storetesting {

template <class T>
QCoro::Task<> collect(QCoro::Task<T> task, Outcome<std::conditional_t<std::is_void_v<T>, Done, T>>& out,
                      QEventLoop& loop)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            out.value = Done{};
        } else {
            out.value = co_await std::move(task);
        }
    } catch (const DatabaseError& e) {
        out.error = e.message();
    }
    out.onCallerThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    loop.quit();
}

} // namespace storetesting

// Runs the operation to its end in a local event loop (at most 20 s).
template <class T> auto await(QCoro::Task<T> task)
{
    Outcome<std::conditional_t<std::is_void_v<T>, Done, T>> out;
    QEventLoop loop;
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    auto running = storetesting::collect(std::move(task), out, loop);
    if (!out.value && out.error.isEmpty())
        loop.exec();
    return out;
}

// A connection of the test's own to a database file, removed when it goes.
class Peek
{
public:
    explicit Peek(const QString& path) : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        db.open();
    }
    ~Peek() { QSqlDatabase::removeDatabase(m_name); }

    // The first column of the first row, or an invalid value when there is none.
    QVariant scalar(const QString& statement) const
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        if (!q.exec(statement) || !q.next())
            return {};
        return q.value(0);
    }
    bool exec(const QString& statement) const
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        return q.exec(statement);
    }
    QStringList column(const QString& statement) const
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        QStringList out;
        if (q.exec(statement))
            while (q.next())
                out << q.value(0).toString();
        return out;
    }

private:
    QString m_name;
};

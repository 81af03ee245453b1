#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

struct DbError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// One row of a result, read by column name.
class Row
{
public:
    Row(std::shared_ptr<const std::vector<std::string>> names, std::vector<QVariant> values);

    const QVariant& value(const char* column) const;
    bool isNull(const char* column) const { return value(column).isNull(); }
    qint64 integer(const char* column) const { return value(column).toLongLong(); }
    double real(const char* column) const { return value(column).toDouble(); }
    QString text(const char* column) const { return value(column).toString(); }
    QJsonValue json(const char* column) const;
    // Every column under its own name, SQL types mapped to JSON types (NULL → null).
    QJsonObject toJson() const;

private:
    std::shared_ptr<const std::vector<std::string>> names_;
    std::vector<QVariant> values_;
};

using Rows = std::vector<Row>;
using Params = std::vector<QVariant>;

// The service's SQLite database (WAL mode). Writes keep one connection and one lock, as a single
// writer must: lone statements and transactions never meet, and a transaction's own reads run on
// its connection, so a check and the write it allows stay one step. Every other read borrows a
// connection of its own for the statement (or for its ReadScope), so requests that only read run side by side on every
// core instead of queueing behind one lock; each sees all that was committed before it began,
// and never waits for a writer. Those connections are read-only: a write sent to query() fails
// instead of slipping past the writer's lock.
class Db
{
    class Connection;

public:
    explicit Db(const QString& path);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    Rows query(const std::string& sql, const Params& params = {});
    std::optional<Row> one(const std::string& sql, const Params& params = {});
    // Runs a statement on the writer; answers the row id of an INSERT.
    qint64 exec(const std::string& sql, const Params& params = {});
    // Runs several statements without parameters (schema scripts) on the writer.
    void script(const std::string& sql);
    int changes() const;

    // While one lives, the reads of this thread outside a transaction share one read transaction
    // on one reader, so a request's reads see one committed state and pay for the locks of a
    // read once. A write of this thread ends that read transaction first (the next read begins
    // another), so the thread always reads what it wrote. A scope inside another reads on its own.
    class ReadScope
    {
    public:
        explicit ReadScope(Db& db);
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

    private:
        friend class Db;
        Rows query(const std::string& sql, const Params& params);
        bool end() noexcept; // false: the reader is unusable

        Db& db_;
        ReadScope* const outer_;
        std::unique_ptr<Connection> reader_;
    };

    // Runs `work` inside one transaction; an exception rolls it back and is rethrown.
    template <class Work> auto transaction(Work&& work)
    {
        const WriteLock lock(*this);
        script("BEGIN IMMEDIATE");
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                script("COMMIT");
            } else {
                auto result = work();
                script("COMMIT");
                return result;
            }
        } catch (...) {
            script("ROLLBACK");
            throw;
        }
    }

private:
    // The writer's lock, and which thread holds it: its reads go to the writer too.
    class WriteLock
    {
    public:
        explicit WriteLock(Db& db);
        ~WriteLock();
        WriteLock(const WriteLock&) = delete;
        WriteLock& operator=(const WriteLock&) = delete;

    private:
        Db& db_;
    };

    bool writingHere() const;
    ReadScope* scopeHere() const;
    std::unique_ptr<Connection> borrowReader();
    void giveBack(std::unique_ptr<Connection> reader);

    const QString path_;
    std::unique_ptr<Connection> writer_;
    std::recursive_mutex writeMutex_;
    std::atomic<std::thread::id> writerThread_{};
    int writeDepth_ = 0; // under writeMutex_

    std::mutex readersMutex_;
    std::vector<std::unique_ptr<Connection>> idleReaders_; // the last given back on top
};

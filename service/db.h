#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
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

// The one SQLite connection of the service. HTTP handlers run on a thread pool, so every
// statement runs under one lock; statements are prepared once and kept.
class Db
{
public:
    explicit Db(const QString& path);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    Rows query(const std::string& sql, const Params& params = {});
    std::optional<Row> one(const std::string& sql, const Params& params = {});
    // Runs a statement; answers the row id of an INSERT.
    qint64 exec(const std::string& sql, const Params& params = {});
    // Runs several statements without parameters (schema scripts).
    void script(const std::string& sql);
    int changes() const;

    // Runs `work` inside one transaction; an exception rolls it back and is rethrown.
    template <class Work> auto transaction(Work&& work)
    {
        std::lock_guard lock(mutex_);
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
    sqlite3_stmt* prepared(const std::string& sql);

    sqlite3* db_ = nullptr;
    std::recursive_mutex mutex_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    std::unordered_map<std::string, std::shared_ptr<const std::vector<std::string>>> columns_;
};

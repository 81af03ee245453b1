#include "db.h"

#include <sqlite3.h>

Row::Row(std::shared_ptr<const std::vector<std::string>> names, std::vector<QVariant> values)
    : names_(std::move(names)), values_(std::move(values))
{}

const QVariant& Row::value(const char* column) const
{
    for (size_t i = 0; i < names_->size(); ++i) {
        if ((*names_)[i] == column)
            return values_[i];
    }
    throw DbError(std::string("no column ") + column);
}

static QJsonValue toJsonValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QJsonValue::Null;
    case QMetaType::LongLong:
        return QJsonValue(value.toLongLong());
    case QMetaType::Double:
        return QJsonValue(value.toDouble());
    default:
        return QJsonValue(value.toString());
    }
}

QJsonValue Row::json(const char* column) const
{
    return toJsonValue(value(column));
}

QJsonObject Row::toJson() const
{
    QJsonObject object;
    for (size_t i = 0; i < names_->size(); ++i)
        object.insert(QString::fromStdString((*names_)[i]), toJsonValue(values_[i]));
    return object;
}

Db::Db(const QString& path)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw DbError("cannot open " + path.toStdString() + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    script("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
}

Db::~Db()
{
    for (auto& entry : statements_)
        sqlite3_finalize(entry.second);
    sqlite3_close(db_);
}

void Db::script(const std::string& sql)
{
    std::lock_guard lock(mutex_);
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DbError(message);
    }
}

int Db::changes() const
{
    return sqlite3_changes(db_);
}

sqlite3_stmt* Db::prepared(const std::string& sql)
{
    auto found = statements_.find(sql);
    if (found != statements_.end())
        return found->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr)
        != SQLITE_OK)
        throw DbError(std::string(sqlite3_errmsg(db_)) + " in: " + sql);
    auto names = std::make_shared<std::vector<std::string>>();
    for (int i = 0; i < sqlite3_column_count(statement); ++i)
        names->emplace_back(sqlite3_column_name(statement, i));
    columns_[sql] = std::move(names);
    statements_[sql] = statement;
    return statement;
}

namespace {

void bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        sqlite3_bind_null(statement, index);
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(statement, index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        if (value.isNull()) {
            sqlite3_bind_null(statement, index);
            break;
        }
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
        break;
    }
    }
}

QVariant column(sqlite3_stmt* statement, int index)
{
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(statement, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, index));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
                                          sqlite3_column_bytes(statement, index)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, index)),
                                   sqlite3_column_bytes(statement, index)));
    default:
        return QVariant();
    }
}

// Resets the statement whatever way the caller leaves.
struct Reset
{
    sqlite3_stmt* statement;
    ~Reset()
    {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

} // namespace

Rows Db::query(const std::string& sql, const Params& params)
{
    std::lock_guard lock(mutex_);
    sqlite3_stmt* statement = prepared(sql);
    Reset reset{statement};
    for (size_t i = 0; i < params.size(); ++i)
        bind(statement, int(i + 1), params[i]);
    const auto& names = columns_[sql];
    Rows rows;
    for (;;) {
        const int result = sqlite3_step(statement);
        if (result == SQLITE_DONE)
            break;
        if (result != SQLITE_ROW)
            throw DbError(std::string(sqlite3_errmsg(db_)) + " in: " + sql);
        std::vector<QVariant> values;
        values.reserve(names->size());
        for (size_t i = 0; i < names->size(); ++i)
            values.push_back(column(statement, int(i)));
        rows.emplace_back(names, std::move(values));
    }
    return rows;
}

std::optional<Row> Db::one(const std::string& sql, const Params& params)
{
    Rows rows = query(sql, params);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

qint64 Db::exec(const std::string& sql, const Params& params)
{
    std::lock_guard lock(mutex_);
    query(sql, params);
    return sqlite3_last_insert_rowid(db_);
}

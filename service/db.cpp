/*
 * Runs SQL on one SQLite file through a single writer connection behind a mutex and a pool of
 * query-only readers. Db::query() takes the writer if this thread holds the write lock, else the
 * reader of the thread's ReadScope, else one borrowed for that query. exec() and script() take a
 * WriteLock, which first ends the thread's read snapshot so that later reads see the write.
 * SQLite's errors surface as DbError.
 */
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

// Covers the types column() produces: SQL NULL arrives as an invalid variant, hence UnknownType,
// and a blob falls to the default and is read as text.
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
        // SQLITE_TRANSIENT makes SQLite copy the bytes now; the local array is gone before the
        // statement is stepped.
        sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        // A variant can have a type and still hold no value; that is NULL too.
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

// Text and blobs are copied, because SQLite's pointers to them last only until the next step or
// reset.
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
        // A statement abandoned midway by an exception would hold its read open and refuse new
        // bindings.
        sqlite3_reset(statement);
        // A parameter the next run does not supply is then NULL instead of this run's value.
        sqlite3_clear_bindings(statement);
    }
};

} // namespace

namespace {

// Readers given back beyond these are closed: they were opened for a burst that is over.
constexpr size_t keptReaders = 64;

} // namespace

// One SQLite connection and the statements prepared on it, used by one thread at a time.
class Db::Connection
{
public:
    enum class Kind { Writer, Reader };

    Connection(const QString& path, Kind kind)
    {
        // Only the writer may create the file. Readers open it read-write as well and are held to
        // reading by query_only below. NOMUTEX leaves out SQLite's own locking of the connection,
        // which is why two threads must not use one at once.
        const int flags = kind == Kind::Writer ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX
                                               : SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK) {
            // A failed open usually still yields a handle, which carries the message and has to be
            // closed; the text is copied before that.
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw DbError("cannot open " + path.toStdString() + ": " + message);
        }
        // A reader waits only while SQLite itself is busy (recovering the log after a crash,
        // for one), never for a writer: WAL gives it the last committed state at once.
        sqlite3_busy_timeout(db_, 5000);
        // The destructor does not run when a constructor throws, so the handle is closed here.
        try {
            script(kind == Kind::Writer ? "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;"
                                        : "PRAGMA query_only=ON;");
        } catch (...) {
            sqlite3_close(db_);
            throw;
        }
    }

    ~Connection()
    {
        // sqlite3_close() refuses to close a connection that still has unfinalized statements.
        for (auto& entry : statements_)
            sqlite3_finalize(entry.second.statement);
        sqlite3_close(db_);
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void script(const std::string& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw DbError(message);
        }
    }

    Rows query(const std::string& sql, const Params& params);
    // SQLite turns autocommit off between BEGIN and the COMMIT or ROLLBACK that ends it.
    bool inTransaction() const { return !sqlite3_get_autocommit(db_); }
    qint64 lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
    int changes() const { return sqlite3_changes(db_); }

private:
    struct Prepared
    {
        sqlite3_stmt* statement;
        std::shared_ptr<const std::vector<std::string>> columns;
    };

    // Statements are kept by their exact SQL text until the connection closes, so values belong in
    // the parameters: written into the SQL, each new value would add an entry. Just the first
    // statement of the text is prepared; several at once need script(). The returned reference
    // stays valid as the map grows.
    const Prepared& prepared(const std::string& sql)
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
        return statements_.emplace(sql, Prepared{statement, std::move(names)}).first->second;
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, Prepared> statements_;
};

Rows Db::Connection::query(const std::string& sql, const Params& params)
{
    const Prepared& statement = prepared(sql);
    // Set up before binding, so that a throw from any later step also leaves the cached statement
    // ready for reuse.
    Reset reset{statement.statement};
    // SQLite numbers parameters from 1: params[0] fills ?1, wherever and however often that
    // appears.
    for (size_t i = 0; i < params.size(); ++i)
        bind(statement.statement, int(i + 1), params[i]);
    const auto& names = statement.columns;
    Rows rows;
    for (;;) {
        const int result = sqlite3_step(statement.statement);
        if (result == SQLITE_DONE)
            break;
        if (result != SQLITE_ROW)
            throw DbError(std::string(sqlite3_errmsg(db_)) + " in: " + sql);
        std::vector<QVariant> values;
        values.reserve(names->size());
        for (size_t i = 0; i < names->size(); ++i)
            values.push_back(column(statement.statement, int(i)));
        rows.emplace_back(names, std::move(values));
    }
    return rows;
}

namespace {

// The read scope of this thread, if any (there is one Db in the service; tests may open more).
thread_local Db::ReadScope* readScope = nullptr;

} // namespace

// Holds the lock without beginning a transaction. The thread's snapshot is ended before the wait
// for the mutex; a reader that cannot end its transaction is dropped, and the scope borrows
// another at its next query.
Db::WriteLock::WriteLock(Db& db) : db_(db)
{
    // A write must not be followed by reads from a state from before it.
    if (ReadScope* scope = db_.scopeHere(); scope && !db_.writingHere() && !scope->end())
        scope->reader_.reset();
    db_.writeMutex_.lock();
    // The depth counts nested locks of one thread. An exec() under a lock already held goes from 1
    // to 2 and back, leaving the recorded owner in place until the outermost lock goes.
    if (db_.writeDepth_++ == 0)
        db_.writerThread_.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

Db::WriteLock::~WriteLock()
{
    // Depth and owner belong to the holder of the mutex, so both are settled before the unlock.
    if (--db_.writeDepth_ == 0)
        db_.writerThread_.store(std::thread::id(), std::memory_order_relaxed);
    db_.writeMutex_.unlock();
}

namespace {

// SQLite counts every allocation of every connection under one global mutex unless told not to;
// with readers on every core that mutex alone would put them back in a queue. It has to be said
// before SQLite starts, so before the first connection opens.
void configureSqlite()
{
    // A local static is initialised once, even if several threads open a Db together.
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); // refused, harmlessly, if SQLite runs already
        return true;
    }();
    (void)configured;
}

} // namespace

// The comma operator runs configureSqlite() while path_ is initialised; this comes before the
// writer opens as long as path_ is declared ahead of writer_.
Db::Db(const QString& path)
    : path_((configureSqlite(), path)), writer_(std::make_unique<Connection>(path, Connection::Kind::Writer))
{}

Db::~Db() = default;

bool Db::writingHere() const
{
    // Only this thread stores its own id there, so a stale value is never mistaken for it.
    return writerThread_.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

Db::ReadScope* Db::scopeHere() const
{
    // Walks from the innermost scope outwards, passing over those of another Db.
    for (ReadScope* scope = readScope; scope; scope = scope->outer_) {
        if (&scope->db_ == this)
            return scope;
    }
    return nullptr;
}

// Scopes form a stack for each thread, so they must end in reverse order on the thread that began
// them. No reader is borrowed until the first query.
Db::ReadScope::ReadScope(Db& db) : db_(db), outer_(readScope)
{
    readScope = this;
}

Db::ReadScope::~ReadScope()
{
    readScope = outer_;
    // A reader still stuck in a transaction must not reach the pool, where its old snapshot would
    // serve others; it is closed with the scope.
    if (reader_ && end())
        db_.giveBack(std::move(reader_));
}

Rows Db::ReadScope::query(const std::string& sql, const Params& params)
{
    if (!reader_)
        reader_ = db_.borrowReader();
    // True at the first query and again after a WriteLock ended the transaction, so the scope then
    // moves on to a newer snapshot.
    if (!reader_->inTransaction())
        reader_->query("BEGIN", {}); // deferred: the first read takes the snapshot
    return reader_->query(sql, params);
}

// True means no transaction is open, also when there was no reader at all. If COMMIT fails,
// ROLLBACK is tried before giving up on the connection.
bool Db::ReadScope::end() noexcept
{
    if (!reader_ || !reader_->inTransaction())
        return true;
    try {
        reader_->query("COMMIT", {});
        return true;
    } catch (const DbError&) {
        try {
            reader_->query("ROLLBACK", {});
            return !reader_->inTransaction();
        } catch (const DbError&) {
            return false;
        }
    }
}

std::unique_ptr<Db::Connection> Db::borrowReader()
{
    {
        std::lock_guard lock(readersMutex_);
        if (!idleReaders_.empty()) {
            std::unique_ptr<Connection> reader = std::move(idleReaders_.back());
            idleReaders_.pop_back();
            return reader;
        }
    }
    // Opened outside the lock: the others go on borrowing meanwhile.
    return std::make_unique<Connection>(path_, Connection::Kind::Reader);
}

void Db::giveBack(std::unique_ptr<Connection> reader)
{
    std::unique_lock lock(readersMutex_);
    // With 64 readers idle, one more is closed instead of kept.
    if (idleReaders_.size() < keptReaders) {
        idleReaders_.push_back(std::move(reader));
        return;
    }
    lock.unlock(); // and closed here
}

void Db::script(const std::string& sql)
{
    const WriteLock lock(*this);
    writer_->script(sql);
}

// The count is that of the writer's latest change by any thread, so read it while still holding
// the WriteLock under which the change was made.
int Db::changes() const
{
    return writer_->changes();
}

Rows Db::query(const std::string& sql, const Params& params)
{
    if (writingHere())
        return writer_->query(sql, params); // inside a transaction: its own writes, its own lock
    if (ReadScope* scope = scopeHere())
        return scope->query(sql, params);
    std::unique_ptr<Connection> reader = borrowReader();
    // Outside a scope each query is its own transaction, over once the statement is reset, so the
    // reader can go back to the pool even after an error.
    try {
        Rows rows = reader->query(sql, params);
        giveBack(std::move(reader));
        return rows;
    } catch (...) {
        giveBack(std::move(reader));
        throw;
    }
}

// Runs the query to its end and drops the rows after the first; a LIMIT in the SQL saves that
// work.
std::optional<Row> Db::one(const std::string& sql, const Params& params)
{
    Rows rows = query(sql, params);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

qint64 Db::exec(const std::string& sql, const Params& params)
{
    const WriteLock lock(*this);
    writer_->query(sql, params);
    // Read under the same lock, so no other thread's insert can come between. After a statement
    // that inserts nothing, this is still the id of an earlier insert.
    return writer_->lastInsertId();
}

#include "store/sqlworker.h"

#include "core/logcategories.h"
#include "core/privatefiles.h"
#include "store/sql.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QSqlError>
#include <atomic>
#include <map>

namespace {

QMutex registryLock;

std::map<QString, std::shared_ptr<SqlWorker>>& registry()
{
    static std::map<QString, std::shared_ptr<SqlWorker>> workers;
    return workers;
}

// Workers stop with the application object, while Qt's plugins (the SQLite
// driver among them) are still loaded.
void stopAllWorkers()
{
    std::map<QString, std::shared_ptr<SqlWorker>> stopping;
    {
        QMutexLocker lock(&registryLock);
        stopping.swap(registry());
    }
}

} // namespace

class SqlWorker::Thread : public QThread
{
public:
    explicit Thread(SqlConnection& connection) : m_connection(connection) {}

protected:
    void run() override
    {
        exec();
        m_connection.close();
    }

private:
    SqlConnection& m_connection;
};

std::shared_ptr<SqlWorker> SqlWorker::forFile(const QString& path, const SqlSchema& schema)
{
    const QString key = QFileInfo(path).absoluteFilePath();
    QMutexLocker lock(&registryLock);
    auto& workers = registry();
    auto it = workers.find(key);
    if (it == workers.end()) {
        if (workers.empty() && QCoreApplication::instance())
            qAddPostRoutine(stopAllWorkers);
        it = workers.emplace(key, std::make_shared<SqlWorker>(key, schema)).first;
    }
    return it->second;
}

SqlWorker::SqlWorker(const QString& path, const SqlSchema& schema)
    : m_path(path), m_connection(path, schema), m_thread(std::make_unique<Thread>(m_connection))
{
    m_thread->setObjectName(QStringLiteral("sql ") + QFileInfo(path).fileName());
    m_context = new QObject;
    m_context->moveToThread(m_thread.get());
    m_thread->start();
}

SqlWorker::~SqlWorker()
{
    // Quitting is queued behind the jobs already started, so they all run; the
    // connection closes after them.
    QThread* thread = m_thread.get();
    QMetaObject::invokeMethod(
        m_context, [thread] { thread->quit(); }, Qt::QueuedConnection);
    m_thread->wait();
    delete m_context;
}

void SqlWorker::post(std::function<void(SqlConnection&)> job)
{
    QMetaObject::invokeMethod(
        m_context, [this, job = std::move(job)] { job(m_connection); }, Qt::QueuedConnection);
}

SqlConnection::SqlConnection(const QString& path, const SqlSchema& schema) : m_path(path), m_schema(schema)
{
    static std::atomic<int> counter{0};
    m_name = QStringLiteral("qor-%1-%2").arg(QFileInfo(path).fileName()).arg(++counter);
}

QSqlDatabase& SqlConnection::database()
{
    // A file that could not be opened is tried again by the next operation.
    if (!m_db.isOpen())
        open();
    return m_db;
}

void SqlConnection::open()
{
    if (!m_db.isValid())
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    // The files hold the student's answers and downloads: owner-only. SQLite
    // gives its journal, log and shared-memory files the rights of the
    // database file, so a private database file keeps them private too.
    privatefiles::makeFolder(QFileInfo(m_path).absolutePath());
    privatefiles::makeFile(m_path);
    for (const char* side : {"-journal", "-wal", "-shm"})
        privatefiles::restrict(m_path + QLatin1String(side));
    m_db.setDatabaseName(m_path);
    if (!m_db.open())
        throw DatabaseError(QStringLiteral("cannot open %1: %2").arg(m_path, m_db.lastError().text()));
    try {
        // Answers are the student's work: once an operation has returned, its
        // change must survive a crash or a power cut. WAL with synchronous=FULL
        // syncs the log on every commit, so a committed transaction is on disk
        // when the operation returns, and a half-written one is simply ignored
        // on the next open. Compared with the rollback journal it needs one
        // sync per commit instead of several, which keeps every answer quick.
        QSqlQuery mode = sql::exec(m_db, QStringLiteral("PRAGMA journal_mode=WAL"));
        if (!mode.next() || mode.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
            qCWarning(lcDatabase) << "write-ahead log not available for" << m_path << "- using" << mode.value(0);
        mode.finish();
        sql::exec(m_db, QStringLiteral("PRAGMA synchronous=FULL"));

        sql::Transaction transaction(m_db);
        QSqlQuery versionQuery = sql::exec(m_db, QStringLiteral("PRAGMA user_version"));
        const int version = versionQuery.next() ? versionQuery.value(0).toInt() : 0;
        versionQuery.finish();
        if (version == 0) {
            if (!m_schema.createLogLine.isEmpty())
                qCInfo(lcDatabase).noquote() << m_schema.createLogLine;
            for (const QString& statement : m_schema.createStatements)
                sql::exec(m_db, statement);
        }
        // An older or newer file keeps its tables; only the number is brought in line.
        // (PRAGMA takes no bound values; the number is our own constant.)
        sql::exec(m_db, QStringLiteral("PRAGMA user_version = %1").arg(m_schema.version));
        transaction.commit();
    } catch (...) {
        m_db.close();
        throw;
    }
}

void SqlConnection::close()
{
    if (m_db.isValid()) {
        sql::forgetStatements(m_name);
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
}

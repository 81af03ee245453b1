/*
 * Wraps QtSql so that a failed prepare, run, begin or commit throws a DatabaseError with the
 * driver's text. Statement does the work underneath: exec() makes one for a single use, kept()
 * holds them for reuse per thread and connection, and BatchInsert generates multi-row texts for
 * it. Transaction brackets a group of such calls.
 */
#include "store/sql.h"

#include <QSqlError>
#include <QSqlRecord>
#include <map>

namespace sql {
namespace {

[[noreturn]] void fail(const QSqlQuery& query, const QString& text)
{
    throw DatabaseError(QStringLiteral("%1 (%2)").arg(query.lastError().text(), text.left(80)));
}

} // namespace

Statement::Statement(const QSqlDatabase& db, const QString& text) : m_query(db)
{
    // Only forward reading: rows are consumed once, and it keeps large reads lean.
    m_query.setForwardOnly(true);
    // SQLite compiles the text here, so a syntax error or an unknown table shows before anything
    // is bound.
    if (!m_query.prepare(text))
        fail(m_query, text);
}

QSqlQuery& Statement::run(const QVariantList& values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        m_query.bindValue(int(i), values.at(i));
    if (!m_query.exec())
        fail(m_query, m_query.lastQuery());
    // This is the member itself, so another run() replaces the rows of the previous one.
    return m_query;
}

BatchInsert::BatchInsert(const QSqlDatabase& db, const QString& table, const QStringList& columns, int rowsPerStatement)
    : m_db(db), m_table(table), m_columns(columns), m_rowsPerStatement(rowsPerStatement)
{}

QString BatchInsert::statementText(int rows) const
{
    // Two columns and three rows give (?,?),(?,?),(?,?) after VALUES.
    const QString row = QLatin1Char('(') + QStringList(m_columns.size(), QStringLiteral("?")).join(QLatin1Char(','))
        + QLatin1Char(')');
    return QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(m_table, m_columns.join(QStringLiteral(", ")))
        + QStringList(rows, row).join(QLatin1Char(','));
}

void BatchInsert::add(const QVariantList& row)
{
    Q_ASSERT(row.size() == m_columns.size());
    // Values are kept flat, without row borders. With 5 columns and 8 rows per statement, the
    // eighth add() reaches 40 values and sends the batch.
    m_pending += row;
    if (m_pending.size() == m_rowsPerStatement * m_columns.size()) {
        if (!m_full)
            m_full = std::make_unique<Statement>(m_db, statementText(m_rowsPerStatement));
        m_full->run(m_pending);
        m_pending.clear();
    }
}

void BatchInsert::flush()
{
    if (m_pending.isEmpty())
        return;
    // The remainder varies in size, so it gets a one-off statement: 15 values left over 5 columns
    // make 3 rows.
    Statement(m_db, statementText(int(m_pending.size() / m_columns.size()))).run(m_pending);
    m_pending.clear();
}

QSqlQuery exec(const QSqlDatabase& db, const QString& text, const QVariantList& values)
{
    Statement statement(db, text);
    statement.run(values);
    // Moving the query out lets its rows outlive the local Statement.
    return std::move(statement.query());
}

namespace {

// connection name → statement text → statement; each worker thread keeps those
// of its own connection.
using KeptStatements = std::map<QString, std::map<QString, std::unique_ptr<Statement>>>;
thread_local KeptStatements keptStatements;

} // namespace

Statement& kept(const QSqlDatabase& db, const QString& text)
{
    // The lookup creates an empty entry first. If preparing throws, the entry stays empty and the
    // next call tries again.
    std::unique_ptr<Statement>& statement = keptStatements[db.connectionName()][text];
    if (!statement)
        statement = std::make_unique<Statement>(db, text);
    return *statement;
}

void forgetStatements(const QString& connectionName)
{
    // The map is thread_local, so this must run on the connection's own thread; elsewhere it would
    // find nothing to erase.
    keptStatements.erase(connectionName);
}

QJsonObject rowObject(const QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    QJsonObject row;
    for (int i = 0; i < record.count(); ++i) {
        const QVariant value = query.value(i);
        // NULL is tested first, because the conversions would turn it into 0 or an empty text.
        QJsonValue json;
        if (value.isNull())
            json = QJsonValue::Null;
        else if (value.typeId() == QMetaType::Double)
            json = value.toDouble();
        else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
            json = value.toLongLong();
        else
            json = value.toString();
        row.insert(record.fieldName(i), json);
    }
    return row;
}

Transaction::Transaction(QSqlDatabase& db) : m_db(db)
{
    // If this throws, the destructor does not run, so nothing is rolled back that never began.
    if (!m_db.transaction())
        throw DatabaseError(QStringLiteral("cannot begin a transaction: %1").arg(m_db.lastError().text()));
}

Transaction::~Transaction()
{
    if (m_open)
        m_db.rollback();
}

void Transaction::commit()
{
    // A failed commit leaves m_open set, so the destructor still rolls back.
    if (!m_db.commit())
        throw DatabaseError(QStringLiteral("cannot commit: %1").arg(m_db.lastError().text()));
    m_open = false;
}

} // namespace sql

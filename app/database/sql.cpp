/*
 * Wraps QtSql so that a failed prepare, run, begin or commit throws a DatabaseError instead of
 * returning false. A Statement is prepared in its constructor, and run() then binds the values by
 * position and executes it; exec() does both for a single use. A Transaction begins when
 * constructed and rolls back in its destructor unless commit() has succeeded.
 */
#include "database/sql.h"

#include <QSqlError>
#include <QSqlRecord>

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
    if (!m_query.prepare(text))
        fail(m_query, text);
}

QSqlQuery& Statement::run(const QVariantList& values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        m_query.bindValue(int(i), values.at(i));
    if (!m_query.exec())
        fail(m_query, m_query.lastQuery());
    return m_query;
}

QSqlQuery exec(const QSqlDatabase& db, const QString& text, const QVariantList& values)
{
    Statement statement(db, text);
    statement.run(values);
    // The query is moved out because the statement ends with this function; the caller reads the
    // rows from the result.
    return std::move(statement.query());
}

QJsonObject rowObject(const QSqlQuery& query)
{
    // The query must already stand on a row, so call next() first.
    const QSqlRecord record = query.record();
    QJsonObject row;
    for (int i = 0; i < record.count(); ++i) {
        const QVariant value = query.value(i);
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
    if (!m_db.commit())
        throw DatabaseError(QStringLiteral("cannot commit: %1").arg(m_db.lastError().text()));
    // Reached after a successful commit; when commit fails, m_open stays true and the destructor
    // rolls back.
    m_open = false;
}

} // namespace sql

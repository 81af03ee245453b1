#pragma once

// Small helpers over QtSql that turn every failure into a DatabaseError and
// bind every value as a parameter.
#include "store/databaseerror.h"

#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace sql {

// One statement, prepared once and run as often as needed.
class Statement
{
public:
    Statement(const QSqlDatabase& db, const QString& text);
    QSqlQuery& run(const QVariantList& values = {});
    QSqlQuery& query() { return m_query; }

private:
    QSqlQuery m_query;
};

// The statement of this text on this connection: prepared by its first use and
// kept, so an operation that runs again (every answer of a test) parses
// nothing. Only on the thread that owns the connection; what a reading
// statement holds is released when its rows have been read to the end or by
// finish(). The statements go with forgetStatements(), before the connection
// closes.
Statement& kept(const QSqlDatabase& db, const QString& text);
void forgetStatements(const QString& connectionName);

// Inserts rows through multi-row statements: QtSql's fixed cost per statement
// dominates small rows, while its binding looks up every parameter by position
// (quadratic in the parameters of one statement). A few rows per statement is
// the sweet spot. Rows keep the order they were added in.
class BatchInsert
{
public:
    BatchInsert(const QSqlDatabase& db, const QString& table, const QStringList& columns, int rowsPerStatement = 8);
    void add(const QVariantList& row); // one value per column
    void flush();                      // writes what is pending; call before commit

private:
    QString statementText(int rows) const;

    QSqlDatabase m_db;
    QString m_table;
    QStringList m_columns;
    int m_rowsPerStatement;
    QVariantList m_pending;
    std::unique_ptr<Statement> m_full; // prepared once for full batches
};

// Prepares, binds and runs one statement.
QSqlQuery exec(const QSqlDatabase& db, const QString& text, const QVariantList& values = {});

// The current row with column names as keys; NULL becomes null.
QJsonObject rowObject(const QSqlQuery& query);

// Rolls back unless committed, so an error thrown half-way writes nothing.
class Transaction
{
public:
    explicit Transaction(QSqlDatabase& db);
    ~Transaction();
    void commit();

private:
    QSqlDatabase& m_db;
    bool m_open = true;
};

} // namespace sql

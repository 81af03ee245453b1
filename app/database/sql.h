#pragma once

// Small helpers over QtSql that turn every failure into a DatabaseError and
// bind every value as a parameter.
#include "database/databaseerror.h"

#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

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

#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QVariantMap>

// A list of records for QML views: each row is a record's QML values
// (`toVariant()`), each role one member under its camelCase name. Views create
// delegates only for the rows they show, so long lists stay cheap.
class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    RecordListModel(QList<QByteArray> roles, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces every row (one reset, not a row-by-row change).
    void setRows(QList<QVariantMap> rows);
    template <class Record> void setRecords(const QList<Record>& records)
    {
        QList<QVariantMap> rows;
        rows.reserve(records.size());
        for (const Record& r : records)
            rows.append(r.toVariant());
        setRows(std::move(rows));
    }
    // Changes one row in place; out-of-range rows are ignored.
    void setRow(int row, const QVariantMap& values);
    void clear() { setRows({}); }

    // A row as one object, for handlers that pass the record on.
    Q_INVOKABLE QVariantMap get(int row) const;

signals:
    void countChanged();

private:
    QList<QByteArray> m_roles;
    QList<QVariantMap> m_rows;
};

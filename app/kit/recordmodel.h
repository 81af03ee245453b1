#pragma once

// A list of records for QML views: each row is one record, each role one entry
// of the record's description. Views create delegates only for the rows they
// show, so long lists stay cheap; delegates declare the roles they read as
// required properties.
#include "core/record.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <algorithm>

// What QML sees of every record list: its rows and roles, `count`, and `get()`.
class RecordModelBase : public QAbstractListModel
{
    Q_OBJECT
    // Declared so that the holders' list properties have a type QML tooling
    // knows; only the holders make them.
    QML_ELEMENT
    QML_UNCREATABLE("Record lists come from the holders.")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A row as one object (every role by name), for handlers that pass the
    // record on to another screen; an empty object out of range.
    Q_INVOKABLE QVariantMap get(int row) const;

signals:
    void countChanged();

protected:
    virtual int size() const = 0;
    virtual int roleCount() const = 0;
    virtual QByteArray roleName(int column) const = 0;
    virtual QVariant value(int row, int column) const = 0;
    virtual QVariantMap rowValues(int row) const = 0;

    // Replaces every row in one reset, telling `count` when it changes.
    template <class Replace> void resetRows(Replace replace)
    {
        const int before = size();
        beginResetModel();
        replace();
        endResetModel();
        if (size() != before)
            emit countChanged();
    }
    void rowChanged(int row);
    void rowsChanged(int first, int last);
    // Tells the views that rows [first, last] are new or gone, and `count`.
    template <class Change> void insertRows(int first, int last, Change change)
    {
        beginInsertRows({}, first, last);
        change();
        endInsertRows();
        emit countChanged();
    }
    template <class Change> void removeRows(int first, int last, Change change)
    {
        beginRemoveRows({}, first, last);
        change();
        endRemoveRows();
        emit countChanged();
    }
};

template <class R> class RecordModel : public RecordModelBase
{
public:
    using RecordModelBase::RecordModelBase;

    const QList<R>& records() const { return m_records; }
    void setRecords(QList<R> records)
    {
        resetRows([&] { m_records = std::move(records); });
    }
    void clear() { setRecords({}); }
    // Takes a newer copy of the same list (a conversation reloaded after a
    // reply): rows that differ change in place and rows gained or lost at the
    // end are inserted or removed, so the delegates on screen stay, and so does
    // the scroll position.
    void updateRecords(QList<R> records)
    {
        const qsizetype shared = std::min(m_records.size(), records.size());
        qsizetype first = shared, last = -1;
        for (qsizetype row = 0; row < shared; ++row) {
            if (!(m_records.at(row) == records.at(row))) {
                m_records[row] = records.at(row);
                first = std::min(first, row);
                last = row;
            }
        }
        if (last >= 0)
            rowsChanged(int(first), int(last));
        if (records.size() > m_records.size()) {
            insertRows(int(m_records.size()), int(records.size() - 1),
                       [&] { m_records.append(records.mid(m_records.size())); });
        } else if (records.size() < m_records.size()) {
            removeRows(int(records.size()), int(m_records.size() - 1), [&] { m_records.resize(records.size()); });
        }
    }
    // Takes a newer window of the same stream of records (a chat whose newest
    // messages are sent): rows that left the front are removed and new rows are
    // added at the end, so the rows that stay keep their delegates. Anything
    // that is not such a window is taken as updateRecords() takes it.
    void followRecords(QList<R> records)
    {
        // The rows kept are a tail of the old rows that starts the new ones.
        const qsizetype first = std::max<qsizetype>(0, m_records.size() - records.size());
        for (qsizetype gone = first; gone < m_records.size() || (gone == 0 && m_records.isEmpty()); ++gone) {
            if (!std::equal(m_records.begin() + gone, m_records.end(), records.begin()))
                continue;
            slideRecords(gone, records.mid(m_records.size() - gone));
            return;
        }
        updateRecords(std::move(records));
    }
    // The same as followRecords() when the caller knows the window already:
    // the first `gone` rows leave, `added` come at the end.
    void slideRecords(qsizetype gone, QList<R> added)
    {
        gone = std::clamp<qsizetype>(gone, 0, m_records.size());
        if (gone > 0)
            removeRows(0, int(gone - 1), [&] { m_records.remove(0, gone); });
        if (!added.isEmpty())
            insertRows(int(m_records.size()), int(m_records.size() + added.size() - 1),
                       [&] { m_records.append(std::move(added)); });
    }
    // Changes one row in place, so its delegate stays; out-of-range rows are ignored.
    void setRecord(int row, R record)
    {
        if (row < 0 || row >= m_records.size())
            return;
        m_records[row] = std::move(record);
        rowChanged(row);
    }

protected:
    int size() const override { return int(m_records.size()); }
    int roleCount() const override { return int(record::roles<R>().size()); }
    QByteArray roleName(int column) const override { return record::roles<R>().at(column)->role; }
    QVariant value(int row, int column) const override
    {
        return record::roles<R>().at(column)->value(m_records.at(row));
    }
    QVariantMap rowValues(int row) const override { return record::toVariant(m_records.at(row)); }

private:
    QList<R> m_records;
};

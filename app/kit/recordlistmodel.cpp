/*
 * Serves rows of named values to views, with role numbers standing for positions in the list of
 * role names given at construction. data() and roleNames() must count from the same base,
 * Qt::UserRole, or delegates would read the wrong member.
 */
#include "kit/recordlistmodel.h"

RecordListModel::RecordListModel(QList<QByteArray> roles, QObject* parent)
    : QAbstractListModel(parent), m_roles(std::move(roles))
{}

int RecordListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const
{
    // With three roles, Qt::UserRole + 2 gives column 2, while Qt::DisplayRole gives a negative
    // column and is refused.
    const int column = role - Qt::UserRole;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || column < 0
        || column >= m_roles.size())
        return {};
    return m_rows.at(index.row()).value(QString::fromLatin1(m_roles.at(column)));
}

QHash<int, QByteArray> RecordListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + i, m_roles.at(i));
    return names;
}

void RecordListModel::setRows(QList<QVariantMap> rows)
{
    // Compared before the move replaces m_rows; a reset to equally many rows leaves `count`
    // silent.
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

void RecordListModel::setRow(int row, const QVariantMap& values)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row] = values;
    emit dataChanged(index(row), index(row));
}

QVariantMap RecordListModel::get(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : QVariantMap();
}

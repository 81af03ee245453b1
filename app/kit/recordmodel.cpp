/*
 * The part of the record list that does not depend on the record type: it checks rows and roles,
 * then asks the subclass through size(), roleCount() and value(). Those hooks can therefore rely
 * on indexes in range when called from data() or get().
 */
#include "kit/recordmodel.h"

int RecordModelBase::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : size();
}

QVariant RecordModelBase::data(const QModelIndex& index, int role) const
{
    const int column = role - Qt::UserRole;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || column < 0
        || column >= roleCount())
        return {};
    return value(index.row(), column);
}

QHash<int, QByteArray> RecordModelBase::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int column = 0; column < roleCount(); ++column)
        names.insert(Qt::UserRole + column, roleName(column));
    return names;
}

QVariantMap RecordModelBase::get(int row) const
{
    return row >= 0 && row < size() ? rowValues(row) : QVariantMap();
}

void RecordModelBase::rowChanged(int row)
{
    emit dataChanged(index(row), index(row));
}

// Both ends are inclusive, so a single row is passed as first equal to last.
void RecordModelBase::rowsChanged(int first, int last)
{
    emit dataChanged(index(first), index(last));
}

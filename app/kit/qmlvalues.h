#pragma once

// How records hand their members to QML: an absent optional member is an
// undefined value, a list of records is a list of their values.
#include <QList>
#include <QVariant>
#include <optional>

namespace qmlvalues {

template <class T> QVariant of(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

template <class T> QVariantList listOf(const QList<T>& items)
{
    QVariantList out;
    out.reserve(items.size());
    for (const T& item : items)
        out.append(QVariant::fromValue(item));
    return out;
}

} // namespace qmlvalues

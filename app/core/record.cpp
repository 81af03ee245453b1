/*
 * Backs the record templates with the parts that need no type parameter: role names made from
 * keys, values prepared for QML, and the error for a list that is missing or mistyped.
 */
#include "core/record.h"

namespace record::detail {

QByteArray camelCase(const char* key)
{
    QByteArray out;
    bool upper = false;
    for (const char* c = key; *c; ++c) {
        // Underscores are dropped, so a trailing one leaves no trace.
        if (*c == '_') {
            upper = true;
            continue;
        }
        out += upper ? char(QChar::toUpper(uchar(*c))) : *c;
        upper = false;
    }
    return out;
}

QVariant shownValue(const QVariant& value, unsigned rules)
{
    if (rules & raw)
        return value;
    return displaytext::shownValue(value, (rules & markup) ? -1 : displaytext::kMaxShown);
}

void notAList(const QString& key)
{
    throw json::ParseError(QStringLiteral("key \"%1\" is not a list").arg(key));
}

} // namespace record::detail

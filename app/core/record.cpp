#include "core/record.h"

namespace record::detail {

QByteArray camelCase(const char* key)
{
    QByteArray out;
    bool upper = false;
    for (const char* c = key; *c; ++c) {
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
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return displaytext::shown(value.toString(), (rules & markup) ? -1 : displaytext::kMaxShown);
    case QMetaType::QVariantMap: {
        QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            it.value() = shownValue(it.value(), rules);
        return map;
    }
    case QMetaType::QVariantList: {
        QVariantList list = value.toList();
        for (QVariant& item : list)
            item = shownValue(item, rules);
        return list;
    }
    default:
        return value;
    }
}

void notAList(const QString& key)
{
    throw json::ParseError(QStringLiteral("key \"%1\" is not a list").arg(key));
}

} // namespace record::detail

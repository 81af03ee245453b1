#include "home/contactsupportres.h"

#include "kit/jsonreader.h"

ContactSupportRes ContactSupportRes::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    return {r.optString(QStringLiteral("key")), r.optString(QStringLiteral("value"))};
}

QJsonObject ContactSupportRes::toJson() const
{
    return {{QStringLiteral("key"), json::orNull(key)}, {QStringLiteral("value"), json::orNull(value)}};
}

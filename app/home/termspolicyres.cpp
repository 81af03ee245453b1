#include "models/termspolicyres.h"

#include "models/jsonreader.h"

TermsPolicyRes TermsPolicyRes::fromJson(const QJsonObject& object)
{
    return {json::Reader(object).string(QStringLiteral("description"))};
}

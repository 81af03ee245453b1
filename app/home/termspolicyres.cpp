#include "home/termspolicyres.h"

#include "kit/jsonreader.h"

TermsPolicyRes TermsPolicyRes::fromJson(const QJsonObject& object)
{
    return {json::Reader(object).string(QStringLiteral("description"))};
}

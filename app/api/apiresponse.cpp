#include "api/apiresponse.h"

#include "core/jsonreader.h"

Extra Extra::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    Extra e;
    e.search = r.optString(QStringLiteral("search"));
    e.winAppVersionName = r.optString(QStringLiteral("win_app_version_name"));
    e.winAppVersionCode = r.optString(QStringLiteral("win_app_version_code"));
    e.winAppUrl = r.optString(QStringLiteral("win_app_url"));
    return e;
}

QJsonObject Extra::toJson() const
{
    const auto text = [](const std::optional<QString>& v) { return v ? QJsonValue(*v) : QJsonValue(); };
    return {{QStringLiteral("search"), text(search)},
            {QStringLiteral("win_app_version_name"), text(winAppVersionName)},
            {QStringLiteral("win_app_version_code"), text(winAppVersionCode)},
            {QStringLiteral("win_app_url"), text(winAppUrl)}};
}

ApiResponse ApiResponse::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    const QJsonValue status = object.value(QStringLiteral("status"));
    if (!status.isBool())
        throw json::ParseError(QStringLiteral("\"status\" is missing or not true/false"));
    ApiResponse response;
    response.status = status.toBool();
    response.message = r.optString(QStringLiteral("message"));
    response.data = object.value(QStringLiteral("data"));
    const QJsonValue extra = object.value(QStringLiteral("extra"));
    if (extra.isObject())
        response.extra = Extra::fromJson(extra.toObject());
    else if (extra.isArray())
        response.extraList = extra.toArray();
    return response;
}

ApiResponse ApiResponse::failure(const QString& message)
{
    ApiResponse response;
    response.status = false;
    response.message = message;
    return response;
}

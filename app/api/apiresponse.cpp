/*
 * Turns a reply's JSON object into the envelope callers receive, and builds the same envelope for
 * failures found on the client, so both kinds are handled alike.
 */
#include "api/apiresponse.h"

const record::Description<Extra>& Extra::fields()
{
    // Built on first use; C++ guards that initialisation, which matters because small replies are
    // read in place and large ones on a pool thread.
    static const record::Description<Extra> description{
        record::field<&Extra::search>("search"),
        record::field<&Extra::winAppVersionName>("win_app_version_name"),
        record::field<&Extra::winAppVersionCode>("win_app_version_code"),
        record::field<&Extra::winAppUrl, record::raw>("win_app_url"),
    };
    return description;
}

ApiResponse ApiResponse::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    const QJsonValue status = object.value(QStringLiteral("status"));
    // No conversion happens: 1 or "true" throws as a missing key does, and readBody() turns that
    // into a failure envelope.
    if (!status.isBool())
        throw json::ParseError(QStringLiteral("\"status\" is missing or not true/false"));
    ApiResponse response;
    response.status = status.toBool();
    response.message = r.optString(QStringLiteral("message"));
    response.data = object.value(QStringLiteral("data"));
    const QJsonValue extra = object.value(QStringLiteral("extra"));
    // Null, a missing key or a plain value matches neither branch and leaves both members empty.
    if (extra.isObject())
        response.extra = Extra::fromJson(extra.toObject());
    else if (extra.isArray())
        response.extraList = extra.toArray();
    return response;
}

ApiResponse ApiResponse::failure(const QString& message)
{
    // networkFailure stays false here; callers that got no reply set it afterwards.
    ApiResponse response;
    response.status = false;
    response.message = message;
    return response;
}

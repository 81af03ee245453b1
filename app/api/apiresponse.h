#pragma once

#include "core/record.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// The extra block of a reply: the desktop update announcement and the echoed search.
struct Extra
{
    std::optional<QString> search;
    std::optional<QString> winAppVersionName;
    std::optional<QString> winAppVersionCode;
    std::optional<QString> winAppUrl;

    static const record::Description<Extra>& fields();
    static Extra fromJson(const QJsonObject& object)
    {
        return record::fromJson<Extra>(object);
    } // throws json::ParseError
    QJsonObject toJson() const { return record::toJson(*this); }
};

// The envelope of every service reply.
struct ApiResponse
{
    bool status = false;
    std::optional<QString> message;
    QJsonValue data;                     // undefined when absent
    std::optional<Extra> extra;          // when "extra" was an object
    std::optional<QJsonArray> extraList; // when "extra" was a list
    // No reply came back (no connection, time-out): the service may never
    // have seen the request, so sending it again is safe to try.
    bool networkFailure = false;

    static ApiResponse fromJson(const QJsonObject& object); // throws json::ParseError
    static ApiResponse failure(const QString& message);

    QString messageText() const { return message.value_or(QString()); }
};

/*
 * Builds the JSON answer envelope: ok() and fail() fill in a Reply, and body() turns it into
 * compact UTF-8 text.
 */
#include "reply.h"

#include <QJsonDocument>
#include <QJsonObject>

Reply Reply::ok(QJsonValue data, QString message)
{
    Reply reply;
    reply.data = std::move(data);
    reply.message = std::move(message);
    return reply;
}

Reply Reply::fail(QString message)
{
    Reply reply;
    // data stays null, so a refused request's body still has its "data" key.
    reply.status = false;
    reply.message = std::move(message);
    return reply;
}

std::string Reply::body() const
{
    QJsonObject object{
        {QStringLiteral("status"), status}, {QStringLiteral("message"), message}, {QStringLiteral("data"), data}};
    if (!extra.isUndefined())
        object.insert(QStringLiteral("extra"), extra);
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

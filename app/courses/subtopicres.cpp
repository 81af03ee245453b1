#include "courses/subtopicres.h"

#include "kit/jsonreader.h"

SubTopicRes SubTopicRes::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    SubTopicRes s;
    s.topicId = r.integer(QStringLiteral("topic_id"));
    s.title = r.string(QStringLiteral("title"));
    s.image = r.string(QStringLiteral("image"));
    return s;
}

QJsonObject SubTopicRes::toJson() const
{
    return {{QStringLiteral("topic_id"), topicId}, {QStringLiteral("title"), title}, {QStringLiteral("image"), image}};
}

QVariantMap SubTopicRes::toVariant() const
{
    return {{QStringLiteral("topicId"), topicId}, {QStringLiteral("title"), title}, {QStringLiteral("image"), image}};
}

QList<SubTopicRes> subTopicResFromJson(const QJsonValue& data)
{
    return json::listFrom(data, &SubTopicRes::fromJson);
}

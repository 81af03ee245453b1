/*
 * Describes one topic of a subject and turns the service's list into records. Reading, writing and
 * the map for QML share the table from fields(), which keeps their members in step.
 */
#pragma once

#include "core/record.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>

// One topic of a subject.
struct SubTopicRes
{
    qint64 topicId = 0;
    QString title;
    QString image;

    static const record::Description<SubTopicRes>& fields();
    static SubTopicRes fromJson(const QJsonObject& object) { return record::fromJson<SubTopicRes>(object); }
    QJsonObject toJson() const { return record::toJson(*this); }
    QVariantMap toVariant() const { return record::toVariant(*this); }
};

// The reply's "data": a list of topics.
inline QList<SubTopicRes> subTopicResFromJson(const QJsonValue& data)
{
    // Handed by address to the list load in TopicsProvider, which fixes its signature.
    return record::listFromJson<SubTopicRes>(data);
}

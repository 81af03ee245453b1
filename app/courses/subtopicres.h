#pragma once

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

    static SubTopicRes fromJson(const QJsonObject& object); // throws json::ParseError
    QJsonObject toJson() const;
    QVariantMap toVariant() const;
};

// The reply's "data": a list of topics.
QList<SubTopicRes> subTopicResFromJson(const QJsonValue& data);

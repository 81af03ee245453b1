#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// One dashboard grid entry, a kind of course; every key is optional.
struct DashboardGridRes
{
    std::optional<qint64> id; // the course kind, sent as "course_type"
    std::optional<QString> name;
    std::optional<QString> image;
    std::optional<qint64> viewType;
    std::optional<qint64> display;
    bool selected = false; // the entry opened last; not part of the JSON

    static DashboardGridRes fromJson(const QJsonObject& object);
    QJsonObject toJson() const;
    QVariantMap toVariant() const;
};

#pragma once

#include "core/record.h"

#include <QJsonObject>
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

    static const record::Description<DashboardGridRes>& fields();
    static DashboardGridRes fromJson(const QJsonObject& object) { return record::fromJson<DashboardGridRes>(object); }
    QJsonObject toJson() const { return record::toJson(*this); }
    QVariantMap toVariant() const { return record::toVariant(*this); }
    // What the grid card and the category list show; empty texts without them.
    QString label() const { return name.value_or(QString()); }
    QString imageUrl() const { return image.value_or(QString()); }
};

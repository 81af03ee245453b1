#pragma once

#include "core/record.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// One banner of the dashboard carousels; every key is optional.
struct BannersRes
{
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> subTitle;
    std::optional<QString> image;
    std::optional<QString> platform;
    std::optional<QString> position; // "top" or "bottom"
    std::optional<QString> linkType;
    std::optional<QString> hyperlink;
    std::optional<QString> imageType;
    std::optional<QString> course;

    static const record::Description<BannersRes>& fields();
    static BannersRes fromJson(const QJsonObject& object) { return record::fromJson<BannersRes>(object); }
    QJsonObject toJson() const { return record::toJson(*this); }
    QVariantMap toVariant() const { return record::toVariant(*this); } // for QML
    // The picture's address for the carousels; empty without one.
    QString imageUrl() const { return image.value_or(QString()); }
};

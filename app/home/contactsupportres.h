#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// One support setting (a key and a value).
struct ContactSupportRes
{
    std::optional<QString> key;
    std::optional<QString> value;

    static ContactSupportRes fromJson(const QJsonObject& object);
    QJsonObject toJson() const;
};

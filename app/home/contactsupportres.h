/*
 * Holds one key and value pair from the support settings, converted from and to JSON by the record
 * helpers.
 */
#pragma once

#include "core/record.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// One support setting (a key and a value).
struct ContactSupportRes
{
    // Unset differs from empty text.
    std::optional<QString> key;
    std::optional<QString> value;

    static const record::Description<ContactSupportRes>& fields();
    static ContactSupportRes fromJson(const QJsonObject& object) { return record::fromJson<ContactSupportRes>(object); }
    QJsonObject toJson() const { return record::toJson(*this); }
};

#pragma once

#include "core/enums.h"
#include "core/record.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// The signed-in user, as the service sends it and as it is stored.
struct UserRes
{
    qint64 id = 0;
    qint64 roleId = 0; // 2 student, 4 teacher
    QString name;
    QJsonValue fatherName; // any JSON value, or undefined when absent
    QString email;
    QString mobile;
    std::optional<QString> photo;
    QString token;

    static const record::Description<UserRes>& fields();
    static UserRes fromJson(const QJsonObject& object) { return record::fromJson<UserRes>(object); }
    QString toJsonText() const { return record::toJsonText(*this); } // the eight keys in the service's order

    // 2 -> student, 4 -> teacher, anything else -> cantLogin.
    static AppRole::Value role(const std::optional<UserRes>& user);
};

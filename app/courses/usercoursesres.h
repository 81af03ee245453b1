#pragma once

#include "core/record.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// One course of the user, also a course of a dashboard category.
struct UserCoursesRes
{
    qint64 id = 0; // sent as "course_id"
    QString title;
    std::optional<qint64> courseValidity; // days; the row is hidden without it
    std::optional<qint64> remaningDays;   // days left; the row is hidden without it
    QString image;

    static const record::Description<UserCoursesRes>& fields();
    static UserCoursesRes fromJson(const QJsonObject& object) { return record::fromJson<UserCoursesRes>(object); }
    QJsonObject toJson() const { return record::toJson(*this); }
    QVariantMap toVariant() const { return record::toVariant(*this); }
    // The row's second line: "Validity - 365 Days" and "Remaining Days - 200 ",
    // each empty when the course does not say.
    QString validityText() const;
    QString remainingText() const;
};

// The reply's "data": a list of courses.
inline QList<UserCoursesRes> userCoursesResFromJson(const QJsonValue& data)
{
    return record::listFromJson<UserCoursesRes>(data);
}

#pragma once

#include <QJsonObject>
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

    static UserCoursesRes fromJson(const QJsonObject& object); // throws json::ParseError
    QJsonObject toJson() const;
    QVariantMap toVariant() const;
};

// The reply's "data": a list of courses.
QList<UserCoursesRes> userCoursesResFromJson(const QJsonValue& data);

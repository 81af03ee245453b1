#include "courses/usercoursesres.h"

#include "kit/jsonreader.h"

UserCoursesRes UserCoursesRes::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    UserCoursesRes c;
    c.id = r.integer(QStringLiteral("id"));
    c.title = r.string(QStringLiteral("title"));
    c.courseValidity = r.optInteger(QStringLiteral("course_validity"));
    c.remaningDays = r.optInteger(QStringLiteral("remaning_days"));
    c.image = r.string(QStringLiteral("image"));
    return c;
}

QJsonObject UserCoursesRes::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("title"), title},
            {QStringLiteral("course_validity"), json::orNull(courseValidity)},
            {QStringLiteral("remaning_days"), json::orNull(remaningDays)},
            {QStringLiteral("image"), image}};
}

QVariantMap UserCoursesRes::toVariant() const
{
    const auto number = [](const std::optional<qint64>& v) { return v ? QVariant(*v) : QVariant(); };
    return {{QStringLiteral("id"), id},
            {QStringLiteral("title"), title},
            {QStringLiteral("courseValidity"), number(courseValidity)},
            {QStringLiteral("remaningDays"), number(remaningDays)},
            {QStringLiteral("image"), image}};
}

QList<UserCoursesRes> userCoursesResFromJson(const QJsonValue& data)
{
    return json::listFrom(data, &UserCoursesRes::fromJson);
}

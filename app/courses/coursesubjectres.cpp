#include "courses/coursesubjectres.h"

#include "kit/jsonreader.h"

CourseSubjectRes CourseSubjectRes::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    CourseSubjectRes s;
    s.subjectId = r.integer(QStringLiteral("subject_id"));
    s.title = r.string(QStringLiteral("title"));
    s.image = r.string(QStringLiteral("image"));
    return s;
}

QJsonObject CourseSubjectRes::toJson() const
{
    return {
        {QStringLiteral("subject_id"), subjectId}, {QStringLiteral("title"), title}, {QStringLiteral("image"), image}};
}

QVariantMap CourseSubjectRes::toVariant() const
{
    return {
        {QStringLiteral("subjectId"), subjectId}, {QStringLiteral("title"), title}, {QStringLiteral("image"), image}};
}

QList<CourseSubjectRes> courseSubjectResFromJson(const QJsonValue& data)
{
    return json::listFrom(data, &CourseSubjectRes::fromJson);
}

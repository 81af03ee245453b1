#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>

// One subject of a course.
struct CourseSubjectRes
{
    qint64 subjectId = 0;
    QString title;
    QString image;

    static CourseSubjectRes fromJson(const QJsonObject& object); // throws json::ParseError
    QJsonObject toJson() const;
    QVariantMap toVariant() const;
};

// The reply's "data": a list of subjects.
QList<CourseSubjectRes> courseSubjectResFromJson(const QJsonValue& data);

/*
 * Describes one subject of a course and turns the service's list of them into records. The
 * conversions all go through the table from fields(), so a new member needs an entry there to be
 * read or written.
 */
#pragma once

#include "core/record.h"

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

    static const record::Description<CourseSubjectRes>& fields();
    static CourseSubjectRes fromJson(const QJsonObject& object) { return record::fromJson<CourseSubjectRes>(object); }
    QJsonObject toJson() const { return record::toJson(*this); }
    QVariantMap toVariant() const { return record::toVariant(*this); }
};

// The reply's "data": a list of subjects.
inline QList<CourseSubjectRes> courseSubjectResFromJson(const QJsonValue& data)
{
    // SubjectsProvider passes this function by address as the parser of its list load, so its
    // signature must stay a plain function from a QJsonValue to a QList.
    return record::listFromJson<CourseSubjectRes>(data);
}

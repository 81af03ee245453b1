#pragma once

#include "courses/usercoursesres.h"
#include "kit/providerbase.h"

#include <QCoroTask>
#include <QVariantList>
#include <optional>

// The courses behind the dashboard grid entry opened last.
class DashboardGridProvider : public ErrorProviderBase
{
    Q_OBJECT
    Q_PROPERTY(QVariantList courses READ courses NOTIFY changed)
    Q_PROPERTY(bool hasCourses READ hasCourses NOTIFY changed)
public:
    using ErrorProviderBase::ErrorProviderBase;

    QCoro::Task<> getCoursesTask(QString courseKind);
    Q_INVOKABLE void getCourses(const QString& courseKind) { getCoursesTask(courseKind); }

    const std::optional<QList<UserCoursesRes>>& courseList() const { return m_courses; }
    QVariantList courses() const;
    bool hasCourses() const { return m_courses.has_value(); }

protected:
    bool hasContent() const override { return m_courses && !m_courses->isEmpty(); }

private:
    std::optional<QList<UserCoursesRes>> m_courses;
};

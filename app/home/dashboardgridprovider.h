/*
 * Keeps the courses of one kind for the page behind a grid entry. getCourses starts a load, whose
 * result is held twice: as an optional list for C++ and as a row model for views.
 */
#pragma once

#include "courses/usercoursesres.h"
#include "kit/holders.h"
#include "kit/providerbase.h"
#include "kit/recordmodel.h"
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <optional>

class Session;

// The courses behind the dashboard grid entry opened last.
class DashboardGridProvider : public ErrorProviderBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // QML meets the root's holder (see kit/holders.h).
    static DashboardGridProvider* create(QQmlEngine*, QJSEngine*) { return holders::create<DashboardGridProvider>(); }

private:
    // CONSTANT because the model object stays the same; only its rows change.
    Q_PROPERTY(RecordModelBase* courses READ courses CONSTANT)
    Q_PROPERTY(bool hasCourses READ hasCourses NOTIFY changed)
public:
    explicit DashboardGridProvider(Session* session, QObject* parent = nullptr)
        : ErrorProviderBase(parent), m_session(session)
    {}

    // Takes the kind by value, since the coroutine may resume after the caller's string is gone.
    QCoro::Task<> getCoursesTask(QString courseKind);
    Q_INVOKABLE void getCourses(const QString& courseKind) { getCoursesTask(courseKind); }

    const std::optional<QList<UserCoursesRes>>& courseList() const { return m_courses; }
    RecordModel<UserCoursesRes>* courses() { return &m_model; }
    bool hasCourses() const { return m_courses.has_value(); }

protected:
    // Stricter than hasCourses: an empty list that loaded well has courses but no content.
    bool hasContent() const override { return m_courses && !m_courses->isEmpty(); }

private:
    Session* m_session; // the token of every request
    std::optional<QList<UserCoursesRes>> m_courses;
    RecordModel<UserCoursesRes> m_model;
};

/*
 * Holds the signed-in user's courses for QML, once as an optional list and once as a row model. A
 * load started by getUserCourses fills both, and hasCourses is derived from the list.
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

// The signed-in user's courses.
class LibraryProvider : public ErrorProviderBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // QML meets the root's holder (see kit/holders.h).
    static LibraryProvider* create(QQmlEngine*, QJSEngine*) { return holders::create<LibraryProvider>(); }

private:
    // Constant because the model object stays the same; its rows change.
    Q_PROPERTY(RecordModelBase* courses READ courses CONSTANT)
    Q_PROPERTY(bool hasCourses READ hasCourses NOTIFY changed)
public:
    explicit LibraryProvider(Session* session, QObject* parent = nullptr);

    QCoro::Task<> getUserCoursesTask();
    // For QML, which does not wait for the task: the end of the load shows through the holder's
    // status and signals.
    Q_INVOKABLE void getUserCourses() { getUserCoursesTask(); }

    const std::optional<QList<UserCoursesRes>>& courseList() const { return m_courses; }
    RecordModel<UserCoursesRes>* courses() { return &m_model; }
    // False before a load, after a failed one and for an empty list alike; courseList() tells an
    // unset list from an empty one.
    bool hasCourses() const { return m_courses && !m_courses->isEmpty(); }

protected:
    bool hasContent() const override { return hasCourses(); }

private:
    Session* m_session; // the token of every request
    std::optional<QList<UserCoursesRes>> m_courses;
    RecordModel<UserCoursesRes> m_model;
};

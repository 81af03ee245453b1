#pragma once

#include "courses/coursesubjectres.h"
#include "kit/holders.h"
#include "kit/providerbase.h"
#include "kit/recordmodel.h"
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <optional>

class Session;

// The subjects of a course.
class SubjectsProvider : public ErrorProviderBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // QML meets the root's holder (see kit/holders.h).
    static SubjectsProvider* create(QQmlEngine*, QJSEngine*) { return holders::create<SubjectsProvider>(); }

private:
    Q_PROPERTY(RecordModelBase* subjects READ subjects CONSTANT)
    Q_PROPERTY(bool hasSubjects READ hasSubjects NOTIFY changed)
public:
    explicit SubjectsProvider(Session* session, QObject* parent = nullptr);

    QCoro::Task<> getSubjectsTask(qint64 courseId);
    Q_INVOKABLE void getSubjects(qint64 courseId) { getSubjectsTask(courseId); }
    // A course row's tap, wherever the row is (the library, a dashboard
    // category): the subjects page of that course, which loads them once shown.
    Q_INVOKABLE void openCourse(const QVariantMap& course);

    const std::optional<QList<CourseSubjectRes>>& subjectList() const { return m_subjects; }
    RecordModel<CourseSubjectRes>* subjects() { return &m_model; }
    bool hasSubjects() const { return m_subjects && !m_subjects->isEmpty(); }

protected:
    bool hasContent() const override { return hasSubjects(); }

private:
    Session* m_session; // the token of every request
    std::optional<QList<CourseSubjectRes>> m_subjects;
    RecordModel<CourseSubjectRes> m_model;
};

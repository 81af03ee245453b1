#pragma once

#include "courses/coursesubjectres.h"
#include "kit/providerbase.h"
#include "kit/recordmodel.h"

#include <QCoroTask>
#include <optional>

class Session;

// The subjects of a course.
class SubjectsProvider : public ErrorProviderBase
{
    Q_OBJECT
    Q_PROPERTY(RecordModelBase* subjects READ subjects CONSTANT)
    Q_PROPERTY(bool hasSubjects READ hasSubjects NOTIFY changed)
public:
    explicit SubjectsProvider(Session* session, QObject* parent = nullptr);

    QCoro::Task<> getSubjectsTask(qint64 courseId);
    Q_INVOKABLE void getSubjects(qint64 courseId) { getSubjectsTask(courseId); }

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

#include "courses/subjectsprovider.h"

#include "courses/listload.h"
#include "session/session.h"

namespace {

Form subjectsForm(qint64 courseId)
{
    return Form{{QStringLiteral("course_id"), courseId}, {QStringLiteral("token"), session::token()}};
}

} // namespace

SubjectsProvider::SubjectsProvider(QObject* parent) : ErrorProviderBase(parent)
{}

QCoro::Task<> SubjectsProvider::getSubjectsTask(qint64 courseId)
{
    co_await listload::run(this, &m_subjects, &m_model, subjectsForm(courseId), QStringLiteral("/course-subject"),
                           &courseSubjectResFromJson, false);
}

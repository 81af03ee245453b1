/*
 * Loads the subjects of a course through the shared list load and opens a course's subjects page.
 * The list and its row model are members that the load fills through pointers, so the provider has
 * to outlive a running load.
 */
#include "courses/subjectsprovider.h"

#include "kit/listload.h"
#include "kit/navigator.h"
#include "session/session.h"

namespace {

Form subjectsForm(qint64 courseId, const QString& token)
{
    return Form{{QStringLiteral("course_id"), courseId}, {QStringLiteral("token"), token}};
}

} // namespace

SubjectsProvider::SubjectsProvider(Session* session, QObject* parent) : ErrorProviderBase(parent), m_session(session)
{}

QCoro::Task<> SubjectsProvider::getSubjectsTask(qint64 courseId)
{
    // The token is read anew for each request. The last argument, false, means a successful load
    // does not itself clear an earlier error text.
    co_await listload::run(this, &m_subjects, &m_model, subjectsForm(courseId, m_session->token()),
                           QStringLiteral("/course-subject"), &courseSubjectResFromJson, false);
}

void SubjectsProvider::openCourse(const QVariantMap& course)
{
    Navigator::instance()->push(QStringLiteral("ScreenTypeMySubject"), {{QStringLiteral("course"), course}});
}

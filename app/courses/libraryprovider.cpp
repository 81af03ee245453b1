#include "courses/libraryprovider.h"

#include "kit/listload.h"
#include "session/session.h"

namespace {

// The service still expects the field; this program never filters by payment.
Form coursesForm(const QString& token)
{
    return Form{{QStringLiteral("payment_mode"), QString()}, {QStringLiteral("token"), token}};
}

} // namespace

LibraryProvider::LibraryProvider(Session* session, QObject* parent) : ErrorProviderBase(parent), m_session(session)
{}

QCoro::Task<> LibraryProvider::getUserCoursesTask()
{
    // Emptied first: nothing of the last list is offered while the new one loads.
    m_courses.reset();
    m_model.clear();
    co_await listload::run(this, &m_courses, &m_model, coursesForm(m_session->token()), QStringLiteral("/user-courses"),
                           &userCoursesResFromJson, true);
}

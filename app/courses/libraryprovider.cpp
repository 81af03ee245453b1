#include "courses/libraryprovider.h"

#include "courses/listload.h"
#include "session/session.h"

namespace {

// The service still expects the field; this program never filters by payment.
Form coursesForm()
{
    return Form{{QStringLiteral("payment_mode"), QString()}, {QStringLiteral("token"), session::token()}};
}

} // namespace

LibraryProvider::LibraryProvider(QObject* parent) : ErrorProviderBase(parent)
{}

QCoro::Task<> LibraryProvider::getUserCoursesTask()
{
    // Emptied first: nothing of the last list is offered while the new one loads.
    m_courses.reset();
    m_model.clear();
    co_await listload::run(this, &m_courses, &m_model, coursesForm(), QStringLiteral("/user-courses"),
                           &userCoursesResFromJson, true);
}

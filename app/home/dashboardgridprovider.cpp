/*
 * Loads the courses of one kind and hands them to the row model. Each request takes a generation
 * from beginLoad, and a reply that is no longer the latest leaves without touching the list, the
 * error or the loading state.
 */
#include "home/dashboardgridprovider.h"

#include "api/apiread.h"
#include "core/jsonreader.h"
#include "session/session.h"

namespace {

Form coursesForm(const QString& courseKind, const QString& token)
{
    return Form{{QStringLiteral("token"), token}, {QStringLiteral("course_type"), courseKind}};
}

const QString kSomethingWrong = QStringLiteral("Something went wrong.");
const QString kPath = QStringLiteral("/user-dashboard-content");

} // namespace

QCoro::Task<> DashboardGridProvider::getCoursesTask(QString courseKind)
{
    const quint64 generation = beginLoad();
    ApiRead<QList<UserCoursesRes>> read = co_await apiRead<QList<UserCoursesRes>>(
        coursesForm(courseKind, m_session->token()), kPath, &userCoursesResFromJson);
    if (!isLatest(generation))
        co_return; // another category was opened since
    const ApiResponse& response = read.response;
    bool failed = false;
    // A refused reply shows the service's text; an accepted one without a readable list shows the
    // fixed text.
    if (!response.status) {
        m_courses.reset();
        setError(response.messageText());
        failed = true;
    } else {
        m_courses = std::move(read.value);
        if (!m_courses) {
            setError(kSomethingWrong);
            failed = true;
        }
    }
    // Both failures leave m_courses unset, so the rows of the previous kind go too.
    m_model.setRecords(m_courses.value_or(QList<UserCoursesRes>()));
    endLoad(failed);
}

#include "home/dashboardgridprovider.h"

#include "api/apiclient.h"
#include "kit/jsonreader.h"
#include "session/session.h"

namespace {

Form coursesForm(const QString& courseKind)
{
    return Form{{QStringLiteral("token"), session::token()}, {QStringLiteral("course_type"), courseKind}};
}

const QString kSomethingWrong = QStringLiteral("Something went wrong.");
const QString kPath = QStringLiteral("/user-dashboard-content");

} // namespace

QCoro::Task<> DashboardGridProvider::getCoursesTask(QString courseKind)
{
    setStatus(Status::loading);
    const ApiResponse response = co_await apiRequest(coursesForm(courseKind), kPath);
    if (!response.status) {
        m_courses.reset();
        setError(response.messageText());
    } else {
        try {
            m_courses = userCoursesResFromJson(response.data);
        } catch (const json::ParseError&) {
            m_courses.reset();
            setError(kSomethingWrong);
        }
    }
    m_model.setRecords(m_courses.value_or(QList<UserCoursesRes>()));
    setStatus(Status::loaded);
}

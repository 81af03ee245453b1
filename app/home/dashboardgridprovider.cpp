#include "home/dashboardgridprovider.h"

#include "api/apiclient.h"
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
    const ApiResponse response = co_await apiRequest(coursesForm(courseKind, m_session->token()), kPath);
    if (!isLatest(generation))
        co_return; // another category was opened since
    bool failed = false;
    if (!response.status) {
        m_courses.reset();
        setError(response.messageText());
        failed = true;
    } else {
        try {
            m_courses = userCoursesResFromJson(response.data);
        } catch (const json::ParseError&) {
            m_courses.reset();
            setError(kSomethingWrong);
            failed = true;
        }
    }
    m_model.setRecords(m_courses.value_or(QList<UserCoursesRes>()));
    endLoad(failed);
}

#include "home/dashboardgridprovider.h"

#include "api/apiclient.h"
#include "kit/jsonreader.h"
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
    setStatus(Status::loading);
    const ApiResponse response = co_await apiRequest(coursesForm(courseKind, m_session->token()), kPath);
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
    setStatus(Status::loaded);
}

QVariantList DashboardGridProvider::courses() const
{
    QVariantList out;
    if (m_courses) {
        for (const UserCoursesRes& c : *m_courses)
            out.append(c.toVariant());
    }
    return out;
}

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
    const quint64 generation = beginLoad();
    const ApiResponse response = co_await apiRequest(coursesForm(courseKind), kPath);
    if (!isLatest(generation))
        co_return; // another category was opened since
    if (!response.status) {
        m_courses.reset();
        setError(response.messageText());
        endLoad(true);
        co_return;
    }
    try {
        m_courses = userCoursesResFromJson(response.data);
        endLoad(false);
    } catch (const json::ParseError&) {
        m_courses.reset();
        setError(kSomethingWrong);
        endLoad(true);
    }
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

/*
 * Fetches banners, grid and contact settings with the session token, and turns the choice of a
 * grid entry into a selection or a page. loadDashboardTask awaits the loads one after another and
 * ends with the update check. That check reads m_extra, which the banner reply fills, so the
 * banners have to come before it. Choosing an entry stores its mark, name and id here and starts
 * the course load in DashboardGridProvider.
 */
#include "home/dashboarprovider.h"

#include "api/apiread.h"
#include "core/config.h"
#include "core/jsonreader.h"
#include "core/logcategories.h"
#include "doubts/doubtsprovider.h"
#include "home/dashboardgridprovider.h"
#include "kit/navigator.h"
#include "kit/utils.h"
#include "session/session.h"

namespace {

// A list of the dashboard: none when refused or unreadable.
template <class T> QCoro::Task<ApiRead<QList<T>>> requestList(Form form, QString path, bool showProgress)
{
    // Not a coroutine itself: it hands back the task of apiRead, with the list parser picked by T.
    return apiRead<QList<T>>(std::move(form), std::move(path), &record::listFromJson<T>, showProgress);
}

// Built outside the coroutines: g++ 12 cannot compile QStringLiteral inside a
// braced initialiser in a coroutine body.
Form tokenForm(const QString& token)
{
    return Form{{QStringLiteral("token"), token}};
}

const QString kBanners = QStringLiteral("/banners");
const QString kGrid = QStringLiteral("/user-dashboard");
const QString kContact = QStringLiteral("/app-settings");

} // namespace

QCoro::Task<> DashboarProvider::getBannersTask()
{
    // Loading banners or the grid also makes home the selected entry.
    m_homeSelected = true;
    emit changed();
    auto read = co_await requestList<BannersRes>(tokenForm(m_session->token()), kBanners, true);
    const ApiResponse& response = read.response;
    m_banners = std::move(read.value);
    m_bannerModel.setRecords(m_banners.value_or(QList<BannersRes>()));
    // After a failed load m_extra keeps its earlier value as well, so an update announced before
    // still counts.
    if (m_banners) {
        // Split by exact position; any other spelling is in neither carousel.
        QList<BannersRes> top, bottom;
        for (const BannersRes& b : *m_banners) {
            // An unset position equals neither text, so such a banner appears in the full list
            // only.
            if (b.position == u"top")
                top.append(b);
            else if (b.position == u"bottom")
                bottom.append(b);
        }
        m_topBanners.setRecords(std::move(top));
        m_bottomBanners.setRecords(std::move(bottom));
        m_extra = response.extra;
    }
    emit changed();
}

QCoro::Task<> DashboarProvider::getGridDataTask()
{
    m_homeSelected = true;
    // With two loads running, the first holds 1 and the second 2; when the first reply comes, 1
    // differs from 2 and it is dropped.
    const quint64 generation = ++m_gridGeneration;
    setGridStatus(Status::loading);
    auto read = co_await requestList<DashboardGridRes>(tokenForm(m_session->token()), kGrid, false);
    // A reload started since (the home pulled down) shows what it gets; a
    // slow earlier reply neither replaces it nor ends its loading.
    if (generation != m_gridGeneration)
        co_return;
    m_gridList = std::move(read.value);
    m_gridModel.setRecords(m_gridList.value_or(QList<DashboardGridRes>()));
    // Set without a list too: gridLoading then turns false, and hasGrid tells whether there is
    // anything to show.
    setGridStatus(Status::loaded);
}

QCoro::Task<> DashboarProvider::getContactDataTask()
{
    emit changed();
    auto read = co_await requestList<ContactSupportRes>(tokenForm(m_session->token()), kContact, false);
    m_contactList = std::move(read.value);
    emit changed();
}

QString DashboarProvider::getGreeting() const
{
    // The time comes from m_clock, so a clock given to setClock decides the greeting.
    const int hour = m_clock().time().hour();
    if (hour < 12)
        return QStringLiteral("Good Morning,");
    if (hour < 17)
        return QStringLiteral("Good Afternoon,");
    return QStringLiteral("Good Evening,");
}

QCoro::Task<> DashboarProvider::openGridTask(int position)
{
    // Tested again after the wait, because the load can end with no list or an empty one.
    if (!hasGrid())
        co_await getGridDataTask();
    if (hasGrid())
        changeGrid(position);
}

void DashboarProvider::changeGrid(int position)
{
    // The list is tested first, since an unset optional has no size to compare with.
    if (!m_gridList || position < 0 || position >= m_gridList->size())
        return;
    // Row by row, so the entries on screen stay and only their marks change.
    for (qsizetype i = 0; i < m_gridList->size(); ++i) {
        (*m_gridList)[i].selected = i == position;
        // The list and the model hold separate copies, so the new mark is written to both.
        m_gridModel.setRecord(int(i), m_gridList->at(i));
    }
    const DashboardGridRes& entry = m_gridList->at(position);
    m_selectedGridName = entry.name.value_or(QString());
    // An id of 7 becomes "7"; an entry without an id gives an empty kind, and the course request
    // still goes out with it.
    m_selectedGridId = entry.id ? QString::number(*entry.id) : QString();
    m_courses->getCourses(m_selectedGridId);
    emit changed();
}

void DashboarProvider::openGridEntry(int position)
{
    if (!m_gridList || position < 0 || position >= m_gridList->size())
        return;
    // Only opens the page: the marks and the selected name and id stay as they are until
    // changeGrid runs.
    const DashboardGridRes& entry = m_gridList->at(position);
    Navigator::instance()->push(QStringLiteral("ScreenTypeDashboardGrids"),
                                {{QStringLiteral("courseKind"), entry.id ? QString::number(*entry.id) : QString()},
                                 {QStringLiteral("gridEntry"), entry.toVariant()},
                                 {QStringLiteral("position"), position}});
}

void DashboarProvider::isHomeSelected(bool selected)
{
    // The first doubts tab is restored for false as well as for true.
    m_doubts->setSavedTab(0);
    m_homeSelected = selected;
    emit changed();
}

QString DashboarProvider::doubtsScreen(bool wide)
{
    return wide ? QStringLiteral("DoubtsIndexWEB") : QStringLiteral("DoubtsIndex");
}

void DashboarProvider::setGridStatus(Status::Value status)
{
    m_gridStatus = status;
    emit changed();
}

QCoro::Task<> DashboarProvider::loadDashboardTask(AppRole::Value role)
{
    // Each step is awaited, so the next request starts only once the previous one has finished.
    if (role == AppRole::teacher)
        co_await m_doubts->getTeacherDoubtsTask();
    else if (role == AppRole::student)
        co_await m_doubts->getDoubtListTask(false);
    co_await getContactDataTask();
    co_await getBannersTask();
    co_await getGridDataTask();
    checkForUpdate();
}

bool DashboarProvider::updateAnnounced(const std::optional<Extra>& extra, int ownVersionCode)
{
    if (!extra)
        return false;
    bool whole = false;
    // A missing code counts as "0". With an own code of 12, "13" announces an update, "12" does
    // not, and "1.3" fails the conversion and is ignored.
    const int announced = extra->winAppVersionCode.value_or(QStringLiteral("0")).toInt(&whole);
    return whole && announced > ownVersionCode;
}

void DashboarProvider::checkForUpdate()
{
    if (!updateAnnounced(m_extra, Config::versionCode()))
        return;
    // m_extra holds a value here, because updateAnnounced returns false without one. A missing or
    // empty address falls back to the configured one.
    const QString address
        = m_extra->winAppUrl.value_or(QString()).isEmpty() ? Config::instance()->downloadUrl() : *m_extra->winAppUrl;
    // The address is captured by value, as the dialog's action can run after this function has
    // returned.
    Navigator::instance()->showAppUpdateDialog([address] { Utils::openUrl(address); });
}

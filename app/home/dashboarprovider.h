#pragma once

#include "api/apiresponse.h"
#include "core/displaytext.h"
#include "home/bannersres.h"
#include "home/contactsupportres.h"
#include "home/dashboardgridres.h"
#include "kit/holders.h"
#include "kit/providerbase.h"
#include "kit/recordmodel.h"
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <QDateTime>
#include <functional>
#include <optional>

class DashboardGridProvider;
class DoubtsProvider;
class Session;

// Banners, the dashboard grid, the support contact data, the desktop update
// information and which home entry is selected.
//
// Operations come twice: a QCoro::Task for C++ callers that wait (the dashboard
// loading sequence) and a Q_INVOKABLE of the same name without "Task" for
// screens, which starts the task and returns at once.
class DashboarProvider : public ProviderBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // QML meets the root's holder (see kit/holders.h).
    static DashboarProvider* create(QQmlEngine*, QJSEngine*) { return holders::create<DashboarProvider>(); }

private:
    Q_PROPERTY(RecordModelBase* banners READ banners CONSTANT)
    Q_PROPERTY(RecordModelBase* topBanners READ topBanners CONSTANT)
    Q_PROPERTY(RecordModelBase* bottomBanners READ bottomBanners CONSTANT)
    Q_PROPERTY(RecordModelBase* gridList READ gridList CONSTANT)
    Q_PROPERTY(bool hasGrid READ hasGrid NOTIFY changed)
    Q_PROPERTY(Status::Value gridStatus READ gridStatus NOTIFY changed)
    // The grid is loading with nothing of it to show: the wide home shows a
    // spinner in its place.
    Q_PROPERTY(bool gridLoading READ gridLoading NOTIFY changed)
    Q_PROPERTY(bool homeSelected READ homeSelected NOTIFY changed)
    Q_PROPERTY(QString selectedGridName READ selectedGridName NOTIFY changed)
    Q_PROPERTY(QString selectedGridId READ selectedGridId NOTIFY changed)
public:
    using Clock = std::function<QDateTime()>;
    // `courses` loads the courses of the chosen grid entry; `doubts` goes back to
    // its first tab when the home entry is chosen.
    DashboarProvider(Session* session, DashboardGridProvider* courses, DoubtsProvider* doubts,
                     QObject* parent = nullptr)
        : ProviderBase(parent), m_session(session), m_courses(courses), m_doubts(doubts)
    {}

    QCoro::Task<> getBannersTask();
    QCoro::Task<> getGridDataTask();
    QCoro::Task<> getContactDataTask();
    Q_INVOKABLE void getBanners() { getBannersTask(); }
    Q_INVOKABLE void getGridData() { getGridDataTask(); }
    Q_INVOKABLE void getContactData() { getContactDataTask(); }

    // "Good Morning," before noon, "Good Afternoon," until 16:59, then "Good Evening,".
    Q_INVOKABLE QString getGreeting() const;
    void setClock(Clock clock) { m_clock = std::move(clock); }

    Q_INVOKABLE void changeGrid(int position);
    // A tap on grid entry `position`: the chooser of that entry's courses,
    // with the entry's id as the course kind; nothing for a place without one.
    Q_INVOKABLE void openGridEntry(int position);
    // Opens a grid entry: selects it, loading the grid first when it is not
    // known yet (a page opened by route before the dashboard loaded).
    QCoro::Task<> openGridTask(int position);
    Q_INVOKABLE void openGrid(int position) { openGridTask(position); }
    Q_INVOKABLE void isHomeSelected(bool selected);
    // The doubts page the home frames show beside (or instead of) the home
    // content: the doubts' own screen, by its name.
    Q_INVOKABLE static QString doubtsScreen(bool wide);
    Q_INVOKABLE void setGridStatus(Status::Value status);

    // The dashboard loading sequence, run when the dashboard opens: the user's
    // doubts by role (a teacher's list, or a student's own without the progress
    // dialog; none for other roles), contact data, banners, grid, then the
    // desktop update check.
    QCoro::Task<> loadDashboardTask(AppRole::Value role);
    Q_INVOKABLE void loadDashboard(int role) { loadDashboardTask(static_cast<AppRole::Value>(role)); }

    // The update check: true when the service announces a newer desktop build
    // than this one (an `Extra` whose code, a whole number, exceeds ours).
    static bool updateAnnounced(const std::optional<Extra>& extra, int ownVersionCode);
    void checkForUpdate();

    const std::optional<QList<BannersRes>>& bannerList() const { return m_banners; }
    const std::optional<QList<DashboardGridRes>>& grid() const { return m_gridList; }
    const std::optional<QList<ContactSupportRes>>& contactList() const { return m_contactList; }
    const std::optional<Extra>& extra() const { return m_extra; }

    // All banners (none after a failed load), and the two carousels of the
    // student's home, which keep what they show when a load fails.
    RecordModel<BannersRes>* banners() { return &m_bannerModel; }
    RecordModel<BannersRes>* topBanners() { return &m_topBanners; }
    RecordModel<BannersRes>* bottomBanners() { return &m_bottomBanners; }
    RecordModel<DashboardGridRes>* gridList() { return &m_gridModel; }
    bool hasGrid() const { return m_gridList.has_value() && !m_gridList->isEmpty(); }
    Status::Value gridStatus() const { return m_gridStatus; }
    bool gridLoading() const { return m_gridStatus == Status::loading && !hasGrid(); }
    bool homeSelected() const { return m_homeSelected; }
    QString selectedGridName() const { return displaytext::shown(m_selectedGridName); }
    QString selectedGridId() const { return m_selectedGridId; }

private:
    Session* m_session;
    DashboardGridProvider* m_courses;
    DoubtsProvider* m_doubts;

    std::optional<QList<BannersRes>> m_banners;
    RecordModel<BannersRes> m_bannerModel;
    RecordModel<BannersRes> m_topBanners;
    RecordModel<BannersRes> m_bottomBanners;
    std::optional<QList<DashboardGridRes>> m_gridList;
    RecordModel<DashboardGridRes> m_gridModel;
    std::optional<QList<ContactSupportRes>> m_contactList;
    std::optional<Extra> m_extra;
    Status::Value m_gridStatus = Status::ideal;
    quint64 m_gridGeneration = 0; // of the latest grid load, which alone decides
    bool m_homeSelected = true;
    QString m_selectedGridName;
    QString m_selectedGridId;
    Clock m_clock = [] { return QDateTime::currentDateTime(); };
};

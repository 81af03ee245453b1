#pragma once

#include "api/apiresponse.h"
#include "home/bannersres.h"
#include "home/contactsupportres.h"
#include "home/dashboardgridres.h"
#include "kit/providerbase.h"

#include <QCoroTask>
#include <QDateTime>
#include <QVariantList>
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
    Q_PROPERTY(QVariantList banners READ banners NOTIFY changed)
    Q_PROPERTY(QVariantList topBanners READ topBanners NOTIFY changed)
    Q_PROPERTY(QVariantList bottomBanners READ bottomBanners NOTIFY changed)
    Q_PROPERTY(QVariantList gridList READ gridList NOTIFY changed)
    Q_PROPERTY(bool hasGrid READ hasGrid NOTIFY changed)
    Q_PROPERTY(Status::Value gridStatus READ gridStatus NOTIFY changed)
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
    Q_INVOKABLE void isHomeSelected(bool selected);
    Q_INVOKABLE void setGridStatus(Status::Value status);

    // The dashboard loading sequence, run when the dashboard opens: contact data,
    // banners, grid, then the desktop update check.
    QCoro::Task<> loadDashboardTask();
    Q_INVOKABLE void loadDashboard() { loadDashboardTask(); }

    // The update check: true when the service announces a newer desktop build
    // than this one (an `Extra` whose code, a whole number, exceeds ours).
    static bool updateAnnounced(const std::optional<Extra>& extra, int ownVersionCode);
    void checkForUpdate();

    const std::optional<QList<BannersRes>>& bannerList() const { return m_banners; }
    const std::optional<QList<DashboardGridRes>>& grid() const { return m_gridList; }
    const std::optional<QList<ContactSupportRes>>& contactList() const { return m_contactList; }
    const std::optional<Extra>& extra() const { return m_extra; }

    QVariantList banners() const;
    QVariantList topBanners() const { return toVariant(m_topBanners); }
    QVariantList bottomBanners() const { return toVariant(m_bottomBanners); }
    QVariantList gridList() const;
    bool hasGrid() const { return m_gridList.has_value() && !m_gridList->isEmpty(); }
    Status::Value gridStatus() const { return m_gridStatus; }
    bool homeSelected() const { return m_homeSelected; }
    QString selectedGridName() const { return m_selectedGridName; }
    QString selectedGridId() const { return m_selectedGridId; }

private:
    static QVariantList toVariant(const QList<BannersRes>& list);

    Session* m_session;
    DashboardGridProvider* m_courses;
    DoubtsProvider* m_doubts;

    std::optional<QList<BannersRes>> m_banners;
    QList<BannersRes> m_topBanners;
    QList<BannersRes> m_bottomBanners;
    std::optional<QList<DashboardGridRes>> m_gridList;
    std::optional<QList<ContactSupportRes>> m_contactList;
    std::optional<Extra> m_extra;
    Status::Value m_gridStatus = Status::ideal;
    bool m_homeSelected = true;
    QString m_selectedGridName;
    QString m_selectedGridId;
    Clock m_clock = [] { return QDateTime::currentDateTime(); };
};

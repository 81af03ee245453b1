// Dashboard data and information pages against the real service, plus a canned
// server for the reply shapes the service never sends; the models of recorded
// replies against their snapshots; which page or pane each home move and
// side tab opens.
#include "authtesting.h"
#include "core/paths.h"
#include "courses/libraryprovider.h"
#include "doubts/doubtsprovider.h"
#include "exams/testprovider.h"
#include "home/dashboardgridprovider.h"
#include "home/dashboarprovider.h"
#include "home/sidetapprovider.h"
#include "home/termsandpolicyprovider.h"
#include "kit/routes.h"
#include "root/myapp.h"
#include "session/userprovider.h"
#include "support/modelsnapshot.h"

#include <QAbstractItemModelTester>
#include <QCoroTask>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace authtesting;

namespace {

// A fixture of tests/data/dashboardrecords: the "data" of a real reply.
QJsonValue recordedReply(const QString& name)
{
    // The folder comes from the environment variable QOR_TEST_DATA. Without it the path starts at
    // "/dashboardrecords/", and the open below is expected to fail.
    QFile file(qEnvironmentVariable("QOR_TEST_DATA") + "/dashboardrecords/" + name);
    // The Qt Test checks leave a function with a plain return, which one that returns a value
    // cannot use. A missing fixture therefore ends the whole run through qFatal.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture missing");
    // A QJsonDocument holds an array or an object at its top. Putting the bytes in brackets lets a
    // fixture be any JSON value, which is then taken out again as the first element. A fixture
    // that does not parse gives an empty array, and so an undefined value.
    return QJsonDocument::fromJson("[" + file.readAll() + "]").array().first();
}

// The text of a record list as its model shows it, the model tested on the way.
template <class R> QString modelText(const QString& title, const QList<R>& records)
{
    RecordModel<R> model;
    // The tester is attached while the model is still empty, so that it follows the signals
    // setRecords sends and not just the finished rows. A broken model rule is reported as a
    // failure of the test that is running.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setRecords(records);
    return modelsnapshot::text(title, model);
}

// Every page the navigator is asked to show: the screen's name (a missing
// screen shows as "PageNotFound") and what it is opened with.
class Shown
{
public:
    // The connection's lambda holds this object's address and has no context object to end it, so
    // a Shown must stay where it was built and disconnect itself.
    Shown()
    {
        m_connection = QObject::connect(Navigator::instance(), &Navigator::navigate,
                                        [this](Navigator::Operation, const QString& screen, const QVariantMap& p) {
                                            // Just the base name is kept: a URL ending in
                                            // "/LiveIndex.qml" is recorded as "LiveIndex".
                                            screens << QFileInfo(QUrl(screen).path()).completeBaseName();
                                            properties << p;
                                        });
    }
    // The navigator is reached through instance() and lives on after a test's local Shown. Without
    // the disconnect its next signal would write into a destroyed object.
    ~Shown() { QObject::disconnect(m_connection); }
    // Both lists grow by one for each signal, so the same index in screens and properties
    // describes the same move.
    QStringList screens;
    QList<QVariantMap> properties;

private:
    QMetaObject::Connection m_connection;
};

} // namespace

// The tests share one service process and the providers that MyApp holds, so what one test loads
// is still there for the next. Qt Test runs the slots in the order they are declared. Only
// loadingSequenceFillsTheDashboard calls signIn, so it has to stay ahead of the tests that read
// the signed-in user's data. Tests that need a provider in its first state build their own as a
// local.
class DashboardTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The root moves to the temporary folder before the navigator is attached and before a
        // test asks MyApp for a provider, so paths looked up from then on belong to this run.
        paths::setRoot(m_root.path());
        // A failure in initTestCase makes Qt Test skip all the tests, so a service that did not
        // start is reported once, with its own error text.
        QVERIFY2(m_service.isRunning(), qPrintable(m_service.error()));
        Navigator::instance()->attach();
    }

    void init()
    {
        // This runs before every test and every data row. It points the requests back at the real
        // service after a test that configured a CannedServer or a shorter time limit.
        configure(m_service);
        takeMessages();
    }

    // The rows stand on both sides of each change of greeting: 11:59:59 is the last second of the
    // morning and 12:00 the first of the afternoon, and likewise 16:59:59 and 17:00. Midnight
    // shows that the evening ends with the day.
    void greeting_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("greeting");
        QTest::newRow("11:59") << QTime(11, 59, 59) << "Good Morning,";
        QTest::newRow("12:00") << QTime(12, 0) << "Good Afternoon,";
        QTest::newRow("16:59") << QTime(16, 59, 59) << "Good Afternoon,";
        QTest::newRow("17:00") << QTime(17, 0) << "Good Evening,";
        QTest::newRow("midnight") << QTime(0, 0) << "Good Morning,";
    }
    void greeting()
    {
        QFETCH(QTime, time);
        QFETCH(QString, greeting);
        DashboarProvider dashboard(session(), MyApp::instance()->provider<DashboardGridProvider>(),
                                   MyApp::instance()->provider<DoubtsProvider>());
        // The clock is set on this local provider, so the shared dashboard keeps its own. The date
        // is the same for all rows because the expected greeting varies with the time alone.
        dashboard.setClock([time] { return QDateTime(QDate(2026, 12, 15), time); });
        QCOMPARE(dashboard.getGreeting(), greeting);
    }

    // The rows are written for a Config::versionCode() of 19: "19" is not newer, "20" is. When the
    // version code rises, the "newer code" row has to rise with it. Text that is not a number, a
    // missing code and a missing extra all announce nothing.
    void updateCheck_data()
    {
        QTest::addColumn<bool>("hasExtra");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("announced");
        QTest::newRow("same code") << true << "19" << false;
        QTest::newRow("newer code") << true << "20" << true;
        QTest::newRow("not a number") << true << "abc" << false;
        QTest::newRow("no code") << true << QString() << false;
        QTest::newRow("no extra") << false << "99" << false;
    }
    void updateCheck()
    {
        QFETCH(bool, hasExtra);
        QFETCH(QString, code);
        QFETCH(bool, announced);
        std::optional<Extra> extra;
        if (hasExtra) {
            extra = Extra();
            // A null QString stands for a reply without the field, so winAppVersionCode stays
            // unset. This keeps "no code" apart from the "no extra" row, where the whole optional
            // is empty and the code column goes unused.
            if (!code.isNull())
                extra->winAppVersionCode = code;
        }
        QCOMPARE(DashboarProvider::updateAnnounced(extra, Config::versionCode()), announced);
    }

    void loadingSequenceFillsTheDashboard()
    {
        QVERIFY(signIn(m_service, "9876543210", "student123"));
        auto* dashboard = MyApp::instance()->provider<DashboarProvider>();
        // The watch is made after signIn, so that a progress dialog shown while signing in is not
        // counted.
        ProgressWatch progress;
        auto* doubts = MyApp::instance()->provider<DoubtsProvider>();
        QVERIFY(wait(dashboard->loadDashboardTask(AppRole::student)));
        // The student's own doubts come first, without the progress dialog.
        QVERIFY(doubts->myDoubtList().has_value());
        // The optional was checked on the line before. A failed QVERIFY returns from the test, so
        // an empty optional is never dereferenced here.
        QVERIFY(!doubts->myDoubtList()->isEmpty());
        QVERIFY(dashboard->bannerList().has_value());
        QVERIFY(dashboard->topBanners()->rowCount() > 0);
        QVERIFY(dashboard->bottomBanners()->rowCount() > 0);
        QVERIFY(dashboard->hasGrid());
        QCOMPARE(dashboard->gridStatus(), Status::loaded);
        QVERIFY(dashboard->contactList().has_value());
        // Only the banners ask for the progress dialog.
        QCOMPARE(progress.opens, 1);
        // One close for the one open, together with the navigator's count of zero below, shows
        // that the dialog does not stay up after the sequence.
        QCOMPARE(progress.closes, 1);
        QCOMPARE(Navigator::instance()->progressCount(), 0);
    }

    void changeGridMarksOneEntryAndLoadsItsCourses()
    {
        auto* dashboard = MyApp::instance()->provider<DashboarProvider>();
        // The shared provider has its grid already when the loading test ran before. This load
        // lets the test run by itself as well.
        if (!dashboard->hasGrid())
            QVERIFY(wait(dashboard->getGridDataTask()));
        // Entry 1 is used below, so the grid needs at least two entries.
        QVERIFY(dashboard->grid()->size() >= 2);
        auto* courses = MyApp::instance()->provider<DashboardGridProvider>();
        dashboard->changeGrid(1);
        QList<bool> marks;
        for (const DashboardGridRes& g : *dashboard->grid())
            marks << g.selected;
        // One mark in all, and that one at index 1, shows that choosing an entry also clears
        // whatever was marked before.
        QCOMPARE(marks.count(true), 1);
        QVERIFY(marks.at(1));
        QCOMPARE(dashboard->selectedGridId(), QString::number(*dashboard->grid()->at(1).id));
        // changeGrid hands back no task to wait for, so the end of the course load is seen by
        // polling the status of the course provider.
        QTRY_COMPARE_WITH_TIMEOUT(courses->status(), Status::loaded, 10000);
        QVERIFY(courses->courseList().has_value());
        const QJsonArray sent = m_service.requests("/user-dashboard-content", 1);
        // The id is looked for in the request's whole JSON text, so the check does not depend on
        // which field carries it.
        QVERIFY(QString::fromUtf8(QJsonDocument(sent).toJson()).contains(dashboard->selectedGridId()));

        // Opened before the grid is known (a page opened by route), the entry
        // is selected once the grid has arrived.
        DashboarProvider fresh(session(), courses, MyApp::instance()->provider<DoubtsProvider>());
        // The grid belongs to each dashboard provider: this new one has none, although the shared
        // one above is filled and both use the same course provider.
        QVERIFY(!fresh.hasGrid());
        QVERIFY(!fresh.gridLoading());
        // The task runs up to its first wait as soon as it is called. That is why gridLoading()
        // can be checked on the next line, before the event loop has turned.
        auto opening = fresh.openGridTask(1);
        QVERIFY(fresh.gridLoading()); // the wide home's spinner stands in for the grid
        // A QCoro task can be moved but not copied, so the held task is handed over to wait.
        QVERIFY(wait(std::move(opening)));
        QVERIFY(!fresh.gridLoading());
        QCOMPARE(fresh.selectedGridId(), dashboard->selectedGridId());
    }

    // A grid load started while an earlier one still waits decides what the
    // grid shows: the earlier one failing afterwards (here, timed out) takes
    // neither the entries nor the end of loading from it.
    void latestGridLoadDecides()
    {
        // The time limit of 3000 is far below the fault's delay of 600000, so the held load ends
        // by running out of time and not by a late reply.
        configure(m_service, 3000);
        QVERIFY(m_service.injectFault("/user-dashboard", "delay", 1, 600000));
        DashboarProvider fresh(session(), MyApp::instance()->provider<DashboardGridProvider>(),
                               MyApp::instance()->provider<DoubtsProvider>());
        // The service's record of requests reaches back over the earlier tests, so the held load
        // is recognised by growth over this number and not by a fixed count.
        const int asked = int(m_service.requests("/user-dashboard", 100).size());
        auto held = fresh.getGridDataTask();
        // The held load is the one that reached the service first.
        QTRY_VERIFY(m_service.requests("/user-dashboard", 100).size() > asked);
        // The second load starts while the first still waits. It must fill the grid by itself,
        // without waiting for the first to end.
        QVERIFY(wait(fresh.getGridDataTask()));
        QVERIFY(fresh.hasGrid());
        QCOMPARE(fresh.gridStatus(), Status::loaded);
        // Only now is the first load allowed to finish, and the checks are repeated to show that
        // its failure changed nothing. Waiting also keeps its coroutine from outliving fresh,
        // which is a local of this test.
        QVERIFY(wait(std::move(held)));
        QVERIFY(fresh.hasGrid());
        QCOMPARE(fresh.gridStatus(), Status::loaded);
    }

    void bannersSplitByExactPosition()
    {
        CannedServer server(
            200,
            "{\"status\": true, \"data\": [\n"
            "            {\"id\": 1, \"position\": \"top\", \"image\": \"a\"}, {\"id\": 2, \"position\": \"Top\", \"image\": \"b\"},\n"
            "            {\"id\": 3, \"position\": \"bottom\", \"image\": \"c\"}, {\"id\": 4}],\n"
            "            \"extra\": {\"win_app_version_code\": \"20\", \"win_app_url\": \"https://example.org/qor.exe\"}}");
        configure(server.baseUrl(), "key");
        DashboarProvider dashboard(session(), MyApp::instance()->provider<DashboardGridProvider>(),
                                   MyApp::instance()->provider<DoubtsProvider>());
        QVERIFY(wait(dashboard.getBannersTask()));
        // All four records are in the full list. Of these, id 1 goes to the top carousel and id 3
        // to the bottom one. Id 2 with "Top" and id 4 without a position are in neither, as the
        // match is exact and case counts.
        QCOMPARE(dashboard.banners()->rowCount(), 4);
        QCOMPARE(dashboard.topBanners()->rowCount(), 1);
        QCOMPARE(dashboard.bottomBanners()->rowCount(), 1);
        // The extra stands beside "data" in the reply, not inside it, and the same load must keep
        // it.
        QCOMPARE(dashboard.extra()->winAppUrl.value(), QStringLiteral("https://example.org/qor.exe"));

        // A failed load leaves the banners none and the carousels as they were.
        CannedServer failing(500, "{}");
        // The same dashboard is used again on purpose: it holds the banners of the first reply, so
        // the checks tell what a failure clears from what it leaves.
        configure(failing.baseUrl(), "key");
        QVERIFY(wait(dashboard.getBannersTask()));
        QVERIFY(!dashboard.bannerList().has_value());
        QCOMPARE(dashboard.banners()->rowCount(), 0);
        QCOMPARE(dashboard.topBanners()->rowCount(), 1);
    }

    // The test starts on the offline tests, so positions 1 and 2 expect that tab to stay: a live
    // position changes the live type and leaves the selected tab and its title alone. Position 0
    // is the one that moves the tab.
    void sideTabSelection_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("selectedTab");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("liveType");
        QTest::newRow("library") << 0 << int(SideTabsEnum::myLibrary) << "My Library" << int(LiveType::tests);
        QTest::newRow("live classes") << 1 << int(SideTabsEnum::offlineTests) << "Offline Tests"
                                      << int(LiveType::classes);
        QTest::newRow("live tests") << 2 << int(SideTabsEnum::offlineTests) << "Offline Tests" << int(LiveType::tests);
        QTest::newRow("offline tests") << 3 << int(SideTabsEnum::offlineTests) << "Offline Tests"
                                       << int(LiveType::tests);
    }
    void sideTabSelection()
    {
        QFETCH(int, position);
        QFETCH(int, selectedTab);
        QFETCH(QString, title);
        QFETCH(int, liveType);
        // Selecting a tab must work without a library provider, since changeSelect asks for no
        // load.
        SideTapProvider tabs(nullptr);
        tabs.changeSelect(3); // start from the offline tests
        tabs.changeSelect(position);
        QCOMPARE(int(tabs.selectedTab()), selectedTab);
        QCOMPARE(tabs.title(), title);
        QCOMPARE(tabs.paneScreen(), title == "My Library" ? "MyLibraryIndexWEB" : "OfflineTestContainerWEB");
        QCOMPARE(int(tabs.liveType()), liveType);
        // Each bool adds 0 or 1, so the sum is the number of marked tabs. It has to be 1 for the
        // live positions too.
        int selected = 0;
        for (const SideTapProvider::Tab& t : tabs.sideTabs()->records())
            selected += t.selected;
        QCOMPARE(selected, 1);
    }

    // The library tab chosen again while the library shows reloads it; coming
    // back to it from the offline tests leaves the load to the pane that comes in.
    void libraryTabChosenAgainReloads()
    {
        auto* library = MyApp::instance()->provider<LibraryProvider>();
        SideTapProvider tabs(library);
        // The count is read anew at each call, so the same lambda serves for the starting number
        // and for the polling below.
        const auto sent = [&] { return m_service.requests("/user-courses", 200).size(); };
        const qsizetype before = sent();
        // A new SideTapProvider starts on the library, so this first tap already chooses the tab
        // that is showing and must send one request.
        tabs.tapTab(0);
        QTRY_COMPARE_WITH_TIMEOUT(sent(), before + 1, 10000);
        // The load has to end before the tabs change. Otherwise the loaded status checked after
        // the return could not show that no new load was started.
        QTRY_COMPARE_WITH_TIMEOUT(library->status(), Status::loaded, 10000);
        tabs.tapTab(3);
        QCOMPARE(tabs.paneScreen(), QStringLiteral("OfflineTestContainerWEB"));
        tabs.tapTab(0);
        QCOMPARE(tabs.paneScreen(), QStringLiteral("MyLibraryIndexWEB"));
        QCOMPARE(library->status(), Status::loaded);
        QCOMPARE(sent(), before + 1);
    }

    // The offline list has no page that loads it: each choice of its tab, by
    // a tap or by the side-tab route, asks the service again; the others do not.
    void offlineTabLoadsTheOfflineTests()
    {
        auto* tests = MyApp::instance()->provider<TestProvider>();
        // The library is null here, so the taps on tab 0 further down must manage without one.
        SideTapProvider tabs(nullptr, tests);
        const auto sent = [&] { return m_service.requests("/offline-tests", 200).size(); };
        const qsizetype before = sent();
        tabs.tapTab(3);
        QTRY_COMPARE_WITH_TIMEOUT(sent(), before + 1, 10000);
        // Each load is waited out before the next choice, so that every new request can be put
        // down to one call and loads do not overlap.
        QTRY_COMPARE_WITH_TIMEOUT(tests->status(), Status::loaded, 10000);
        QVERIFY(tests->hasTests());
        tabs.selectSideTab(3);
        QTRY_COMPARE_WITH_TIMEOUT(sent(), before + 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(tests->status(), Status::loaded, 10000);
        tabs.tapTab(0);
        tabs.selectSideTab(0);
        tabs.changeSelectLive(1);
        // A request that should not come gives nothing to wait for. The pause lets one that was
        // sent by mistake reach the service before the count is taken.
        QTest::qWait(200);
        QCOMPARE(sent(), before + 2);
    }

    // Each recorded reply against the snapshot beside it: the banners and the
    // grid the home frames show, the support settings, an information page.
    void recordedRepliesMakeTheirModels_data()
    {
        QTest::addColumn<QString>("fixture");
        // Each name stands for two files, NAME.json with the reply and NAME.model.txt with the
        // expected text.
        for (const char* name : {"banners", "grid", "settings", "aboutus"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void recordedRepliesMakeTheirModels()
    {
        QFETCH(QString, fixture);
        const QJsonValue data = recordedReply(fixture + ".json");
        QString text;
        // The fixture's name picks the record type. The last branch takes every other name as an
        // information page, which is a single object and is put into a list of one for the model.
        // A new list fixture therefore needs a branch of its own here.
        if (fixture == "banners")
            text = modelText("banners", record::listFromJson<BannersRes>(data));
        else if (fixture == "grid")
            text = modelText("grid", record::listFromJson<DashboardGridRes>(data));
        else if (fixture == "settings")
            text = modelText("settings", record::listFromJson<ContactSupportRes>(data));
        else
            text = modelText("page", QList<TermsPolicyRes>{TermsPolicyRes::fromJson(json::objectFrom(data))});
        const auto result = modelsnapshot::compare(
            text, qEnvironmentVariable("QOR_TEST_DATA") + "/dashboardrecords/" + fixture + ".model.txt");
        QVERIFY2(result.same, qPrintable(result.message));
    }

    // The narrow side-tab page: the library and offline routes show their own
    // tab from the start, whatever was held before; the live ones keep it.
    // Every page and pane a side-tab or live frame names is a screen.
    void sideTabPagesAndPanes()
    {
        using namespace SideTabsEnum;
        const struct
        {
            int index;
            // The tab selected before the route is opened, and the tab the page must show
            // afterwards.
            Value held, shown;
        } rows[] = {
            {0, offlineTests, myLibrary},    {0, myLibrary, myLibrary}, {3, myLibrary, offlineTests},
            {1, offlineTests, offlineTests}, {2, myLibrary, myLibrary}, {7, offlineTests, offlineTests},
        };
        // Index 3 turns a held myLibrary into offlineTests, while index 2 leaves myLibrary as it
        // is. Index 7 is no tab at all and also keeps the held one.
        for (const auto& row : rows)
            QCOMPARE(SideTapProvider::tabAfterSelect(row.index, row.held), row.shown);
        QCOMPARE(SideTapProvider::narrowScreen(myLibrary), QStringLiteral("MyLibraryIndex"));
        QCOMPARE(SideTapProvider::narrowScreen(liveClasses), QStringLiteral("LiveIndex"));
        QCOMPARE(SideTapProvider::narrowScreen(liveTests), QStringLiteral("LiveIndex"));
        QCOMPARE(SideTapProvider::narrowScreen(offlineTests), QStringLiteral("OfflineTestIndex"));
        // Both live tabs open LiveIndex, so this property is what tells the page which kind to
        // show.
        QCOMPARE(SideTapProvider::narrowProperties(liveClasses).value("liveType"), QVariant(int(LiveType::classes)));
        QCOMPARE(SideTapProvider::narrowProperties(liveTests).value("liveType"), QVariant(int(LiveType::tests)));
        QVERIFY(SideTapProvider::narrowProperties(myLibrary).isEmpty());

        // The wide and narrow names are listed in full because one cannot be made from the other
        // by adding "WEB": the second pair is UpcomingTestWEB and TestUpcoming.
        const QStringList testsWide{"TestLiveWEB", "UpcomingTestWEB", "TestCompletedWEB"};
        const QStringList testsNarrow{"TestLive", "TestUpcoming", "TestCompleted"};
        const int classTypes[] = {ClassType::live, ClassType::upcoming, ClassType::completed};
        for (int i = 0; i < 3; ++i) {
            // Tests have a different screen for each index and need no properties. Classes have
            // one screen per width for all three and are told apart by classType.
            QCOMPARE(SideTapProvider::livePane(LiveType::tests, i, true), testsWide.at(i));
            QCOMPARE(SideTapProvider::livePane(LiveType::tests, i, false), testsNarrow.at(i));
            QVERIFY(SideTapProvider::livePaneProperties(LiveType::tests, i).isEmpty());
            QCOMPARE(SideTapProvider::livePane(LiveType::classes, i, true), QStringLiteral("LiveClassesIndexWEB"));
            QCOMPARE(SideTapProvider::livePane(LiveType::classes, i, false), QStringLiteral("LiveClassesIndex"));
            QCOMPARE(SideTapProvider::livePaneProperties(LiveType::classes, i),
                     (QVariantMap{{"classType", classTypes[i]}}));
        }
        // The valid indexes are 0 to 2. One beyond either end gives an empty name and empty
        // properties, not the nearest pane.
        QVERIFY(SideTapProvider::livePane(LiveType::tests, 3, true).isEmpty());
        QVERIFY(SideTapProvider::livePane(LiveType::classes, -1, false).isEmpty());
        QVERIFY(SideTapProvider::livePaneProperties(LiveType::classes, 3).isEmpty());

        // The names are plain text that the compiler cannot check against the screens. Each is
        // looked up in the routes, so a misspelt one fails here with its name as the message.
        QStringList named = testsWide + testsNarrow + QStringList{"LiveClassesIndex", "LiveClassesIndexWEB"};
        for (Value tab : {myLibrary, liveClasses, liveTests, offlineTests})
            named << SideTapProvider::narrowScreen(tab);
        named << DashboarProvider::doubtsScreen(true) << DashboarProvider::doubtsScreen(false) << "MyLibraryIndexWEB"
              << "OfflineTestContainerWEB";
        for (const QString& screen : named)
            QVERIFY2(Routes::instance()->hasScreen(screen), qPrintable(screen));
    }

    // The shortcuts and drawer entries: a side tab opens its route with its
    // position, a live kind is selected and opens the live route; a grid
    // entry opens its chooser with its id as the course kind.
    void homeMovesOpenTheirPages()
    {
        SideTapProvider tabs(nullptr);
        // Recording starts here, so the moves of earlier tests are not in the lists.
        Shown shown;
        tabs.openSideTab(SideTabsEnum::myLibrary);
        tabs.openSideTab(SideTabsEnum::offlineTests);
        // This call opens no page, as only three screens are recorded for the four calls. It moves
        // the live selection first, so that the checks below show what openLive sets by itself.
        tabs.changeSelectLive(2);
        tabs.openLive(LiveType::classes);
        QCOMPARE(tabs.liveType(), LiveType::classes);
        QCOMPARE(tabs.liveIndex(), 0);
        QCOMPARE(shown.screens, (QStringList{"ScreenTypeSideTab", "ScreenTypeSideTab", "ScreenTypeSideTabTest"}));
        // Both properties carry the tab's position: 0 for the library here and 3 for the offline
        // tests in the next check.
        QCOMPARE(shown.properties.at(0), (QVariantMap{{"type", 0}, {"selectedIndex", 0}}));
        QCOMPARE(shown.properties.at(1), (QVariantMap{{"type", 3}, {"selectedIndex", 3}}));
        QCOMPARE(shown.properties.at(2), (QVariantMap{{"liveType", int(LiveType::classes)}}));

        auto* dashboard = MyApp::instance()->provider<DashboarProvider>();
        if (!dashboard->hasGrid())
            QVERIFY(wait(dashboard->getGridDataTask()));
        const DashboardGridRes second = dashboard->grid()->at(1);
        dashboard->openGridEntry(1);
        // The size is the first index past the end. The three moves above and the one valid entry
        // make the four screens counted below.
        dashboard->openGridEntry(int(dashboard->grid()->size())); // no such entry: nothing
        QCOMPARE(shown.screens.size(), 4);
        QCOMPARE(shown.screens.last(), QStringLiteral("ScreenTypeDashboardGrids"));
        const QVariantMap opened = shown.properties.last();
        // The id is a number in the record but travels as text, so it is converted before
        // comparing. The position stays a number.
        QCOMPARE(opened.value("courseKind"), QVariant(QString::number(*second.id)));
        QCOMPARE(opened.value("position"), QVariant(1));
        QCOMPARE(opened.value("gridEntry").toMap().value("name"), QVariant(*second.name));
    }

    void infoPageSendsOnlyItsSlug()
    {
        TermsAndPolicyProvider page;
        QVERIFY(wait(page.getTermsPolicyTask(PolicyType::privacy)));
        QCOMPARE(page.status(), Status::loaded);
        QVERIFY(page.hasPage());
        QVERIFY(!page.description().isEmpty());
        const QJsonArray sent = m_service.requests("/info-page", 1);
        // A limit of one is asked for, so a size of 1 shows that a request did reach the service
        // before its fields are read.
        QCOMPARE(sent.size(), 1);
        const QJsonArray fields = sent.at(0).toObject().value("fields").toArray();
        // The size is checked before the content: a second field sent along with the slug would
        // fail here.
        QCOMPARE(fields.size(), 1);
        QCOMPARE(fields.at(0).toObject().value("name").toString(), QStringLiteral("slug"));
        QCOMPARE(fields.at(0).toObject().value("value").toString(), QStringLiteral("privacy-policy"));
    }

    // What counts is whether the description is there, not whether it has text: an empty one makes
    // a page, a missing one an error. A refusal shows the service's own message. A reply without a
    // description and a server error both show the general text.
    void infoPageOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("hasPage");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty page") << 200 << QByteArray("{\"status\": true, \"data\": {\"description\": \"\"}}")
                                    << true << "";
        QTest::newRow("refused") << 200 << QByteArray("{\"status\": false, \"message\": \"No page\"}") << false
                                 << "No page";
        QTest::newRow("no description") << 200 << QByteArray("{\"status\": true, \"data\": {}}") << false
                                        << "Something went wrong.";
        QTest::newRow("server error") << 500 << QByteArray("{}") << false << "Something went wrong.";
    }
    void infoPageOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, hasPage);
        QFETCH(QString, error);
        CannedServer server(status, body);
        configure(server.baseUrl(), "key");
        TermsAndPolicyProvider page;
        // The state is loading before any request is made, so a page shows neither content nor an
        // error before it has asked.
        QCOMPARE(page.pageState(), PageState::loading);
        QVERIFY(wait(page.getTermsPolicyTask(PolicyType::terms)));
        // The status becomes loaded after a failure as well. It says that the load is over, while
        // hasPage, pageState and error say how it went.
        QCOMPARE(page.status(), Status::loaded);
        QCOMPARE(page.hasPage(), hasPage);
        QCOMPARE(page.pageState(), hasPage ? PageState::content : PageState::error);
        QCOMPARE(page.error(), error);
    }

    void pageHtmlRefusesScripts()
    {
        const QString html = TermsAndPolicyProvider::pageHtml("<p>x</p><script>alert(1)</script>");
        // Scripts are ruled out by a content policy written into the page, while the ordinary
        // markup checked on the next line passes through as it is.
        QVERIFY(html.contains("script-src 'none'"));
        QVERIFY(html.contains("<p>x</p>"));
    }

private:
    // Declared before the service, so the folder is removed only after the service has been
    // destroyed.
    QTemporaryDir m_root;
    // The service starts when the test object is built. The demo seed supplies the accounts and
    // content the tests expect, and latestGridLoadDecides needs faults enabled for its
    // injectFault.
    QorService m_service{{"--seed", "demo", "--enable-faults"}};
};

QTEST_MAIN(DashboardTest)
#include "tst_dashboard.moc"

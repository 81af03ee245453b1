// The home frames in the real window against qor-service: what a teacher and a
// student see at both widths, the drawers' entries, and that switching between
// the home and the doubts keeps the home without loading it again, and the
// student's "Continue" strip.
#include "root/appentry.h"
#include "root/myapp.h"
#include "session/userprovider.h"
#include "support/qorservice.h"
#include "support/windowdriver.h"
#include "video/lessonprogressprovider.h"

#include <QAbstractItemModel>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

class HomeFlowTest : public QObject
{
    Q_OBJECT

    QorService service{{"--seed", "demo", "--enable-faults"}};
    QTemporaryDir profile;
    QQmlApplicationEngine engine;
    WindowDriver w;
    void resize(int width)
    {
        w.window->resize(width, 760);
        QTRY_COMPARE(w.window->width(), width);
    }

    void signIn(const QString& mobile, const QString& password)
    {
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("LoginWEB"), 15000);
        w.type(w.onPage("mobileField"), mobile);
        w.type(w.onPage("passwordField"), password);
        w.click(w.onPage("loginButton"));
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("dashboardWEB"), 10000);
    }
    void signOut()
    {
        MyApp::instance()->provider<UserProvider>()->logout();
        QQuickItem* ok = nullptr;
        QTRY_VERIFY(ok = w.anywhere("okButton"));
        w.click(ok);
        QTRY_COMPARE(w.page(), QStringLiteral("LoginWEB"));
        QTRY_VERIFY(!w.anywhere("okButton"));
    }

    // The drawer that is fully open, if any (every page keeps its own).
    QObject* openDrawer() const
    {
        QList<QObject*> all = w.window->findChildren<QObject*>();
        all += w.window->contentItem()->findChildren<QObject*>();
        for (QObject* drawer : all) {
            if (drawer->objectName().startsWith("drawerMenu") && drawer->property("position").toDouble() == 1.0)
                return drawer;
        }
        return nullptr;
    }
    // The labels of the open drawer's visible entries, top to bottom.
    QStringList drawerLabels()
    {
        [&] { QTRY_VERIFY(openDrawer()); }();
        QList<QQuickItem*> items;
        if (QObject* open = openDrawer())
            items = itemtree::named(open->property("contentItem").value<QQuickItem*>(), "drawerItem");
        QStringList labels;
        for (QQuickItem* item : items)
            labels << item->property("label").toString();
        return labels;
    }
    void closeDrawer()
    {
        QTest::keyClick(w.window, Qt::Key_Escape);
        QTRY_VERIFY(!openDrawer());
        QTRY_VERIFY(!w.popupShown()); // until it has slid out
    }

    // The doubts pane is a loader that holds the doubts page only while chosen.
    bool doubtsShown() const
    {
        QQuickItem* pane = w.onPage("doubtsPane");
        return pane && pane->property("active").toBool();
    }

    int requestCount(const QString& path) { return service.requests(path, 100).size(); }

private slots:
    // Every step runs without a script error.
    void cleanup() { w.verifyNoScriptErrors(); }

    void initTestCase()
    {
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        QCOMPARE(appMain(&engine,
                         {"--profile", profile.path(), "--base-url", service.baseUrl(), "--client-key",
                          service.clientKey()}),
                 0);
        QVERIFY(w.attach(engine));
    }

    // The narrow home holds a spinner in the grid's place while the grid
    // loads with no entries held (this run has held none yet), and the rows
    // once they come. The sign-in's grid load is held back by the service; a
    // pull-down loads the grid anew, and that load decides.
    void narrowHomeSpinsUntilTheGridComes()
    {
        QVERIFY(service.injectFault("/user-dashboard", "delay", 1, 600000));
        const int asked = requestCount("/user-dashboard");
        resize(400);
        QVERIFY(w.signIn("Login", "9876543210", "student123", "tabs"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("gridSpinner"), 10000);
        QVERIFY(!w.onPage("dashboardGridRow"));
        // The held load has reached the service (so the pull's is not the one held).
        QTRY_VERIFY_WITH_TIMEOUT(requestCount("/user-dashboard") > asked, 10000);

        w.pull(w.onPage("studentDashboard"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("dashboardGridRow"), 10000);
        QVERIFY(!w.onPage("gridSpinner"));
        resize(1280);
        QTRY_COMPARE(w.page(), QStringLiteral("dashboardWEB"));
        signOut();
    }

    void teacherSeesNoStudyEntries()
    {
        resize(1280);
        signIn("9876543211", "teacher123");
        QTRY_VERIFY(w.onPage("studentDashboardWEB"));
        QVERIFY(w.onPage("greeting")->property("text").toString().endsWith(" !"));
        QVERIFY(!w.onPage("shortcutCard"));
        QVERIFY(!w.onPage("dashboardGridRow"));
        // The banners in the carousel their position names, as a student's are.
        QQuickItem* top = nullptr;
        QTRY_VERIFY(top = w.onPage("topSlider"));
        QCOMPARE(top->property("bannerCount").toInt(), 3);
        QQuickItem* bottom = w.onPage("bottomSlider");
        QVERIFY(bottom);
        QCOMPARE(bottom->property("bannerCount").toInt(), 2);

        w.click(w.onPage("appBarMenu"));
        const QStringList common{"Terms & Conditions", "Privacy Policy", "About us", "Contact us", "Logout"};
        QCOMPARE(drawerLabels(), common);
        QCOMPARE(w.anywhere("drawerVersion")->property("text").toString(), QStringLiteral("Version: 1.0.18"));
        closeDrawer();

        resize(400);
        QTRY_COMPARE(w.page(), QStringLiteral("tabs"));
        QTRY_VERIFY(w.onPage("teacherDashboard"));
        QVERIFY(!w.onPage("studentDashboard"));
        QQuickItem* all = nullptr;
        QTRY_VERIFY(all = w.onPage("bannersSlider")); // the narrow home has one carousel of all
        QCOMPARE(all->property("bannerCount").toInt(), 5);
        w.click(w.onPage("appBarMenu"));
        QCOMPARE(drawerLabels(), common);
        closeDrawer();

        resize(1280);
        QTRY_COMPARE(w.page(), QStringLiteral("dashboardWEB"));
        signOut();
    }

    void studentSwitchesWithoutReloading()
    {
        signIn("9876543210", "student123");
        QTRY_VERIFY(w.onPage("dashboardGridRow"));
        QCOMPARE(itemtree::named(w.current(), "shortcutCard").size(), 4);

        w.click(w.onPage("appBarMenu"));
        QCOMPARE(drawerLabels(),
                 (QStringList{"My Library", "Live Classes", "Live Tests", "Terms & Conditions", "Privacy Policy",
                              "About us", "Contact us", "Logout"}));
        closeDrawer();

        // The loads of this visit are done; nothing below may start another.
        QTest::qWait(500);
        const int banners = requestCount("/banners"), grid = requestCount("/user-dashboard");
        QVERIFY(banners > 0 && grid > 0);

        // The carousel turns only while somebody can see it.
        QQuickItem* slider = w.onPage("topSlider");
        QVERIFY(slider);
        QTRY_VERIFY(slider->property("turning").toBool());
        w.click(w.onPage("doubtsEntry"));
        QTRY_COMPARE(w.onPage("appBarTitle")->property("text").toString(), QStringLiteral("Doubts"));
        QTRY_VERIFY(doubtsShown());
        QVERIFY(!w.onPage("studentDashboardWEB"));
        QVERIFY(!slider->property("turning").toBool());
        w.click(w.onPage("homeEntry"));
        QTRY_COMPARE(w.onPage("appBarTitle")->property("text").toString(), QStringLiteral("Home"));
        QTRY_VERIFY(w.onPage("studentDashboardWEB"));
        QVERIFY(!doubtsShown());
        QVERIFY(slider->property("turning").toBool());

        resize(400);
        QTRY_COMPARE(w.page(), QStringLiteral("tabs"));
        QTRY_VERIFY(w.onPage("studentDashboard"));
        w.click(w.onPage("doubtTab"));
        QTRY_VERIFY(doubtsShown());
        QVERIFY(!w.onPage("studentDashboard"));
        w.click(w.onPage("homeTab"));
        QTRY_VERIFY(w.onPage("studentDashboard"));

        QTest::qWait(500);
        QCOMPARE(requestCount("/banners"), banners);
        QCOMPARE(requestCount("/user-dashboard"), grid);
        resize(1280);
        QTRY_COMPARE(w.page(), QStringLiteral("dashboardWEB"));
        signOut();
    }

    // A home shortcut opens its page, which asks the service once for its
    // list and for nothing else, at both widths.
    void shortcutsLoadTheirListOnce_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("loads");
        for (int width : {1280, 400}) {
            const QByteArray side = width > 680 ? "wide " : "narrow ";
            QTest::newRow(side + "live tests") << width << "Live Tests"
                                               << "/exam-list";
            QTest::newRow(side + "live classes") << width << "Live Classes"
                                                 << "/user-live-courses";
            QTest::newRow(side + "offline tests") << width << "Offline Tests"
                                                  << "/offline-tests";
        }
    }
    void shortcutsLoadTheirListOnce()
    {
        QFETCH(int, width);
        QFETCH(QString, card);
        QFETCH(QString, loads);
        const QString home = width > 680 ? "dashboardWEB" : "tabs";
        if (w.page() != "dashboardWEB" && w.page() != "tabs")
            signIn("9876543210", "student123");
        resize(width);
        QTRY_COMPARE(w.page(), home);
        QTRY_VERIFY(w.labelled(w.current(), "shortcutCard", card));
        QTest::qWait(500); // the home's own loads are done

        const QStringList lists{"/exam-list", "/user-live-courses", "/offline-tests", "/user-courses"};
        QMap<QString, int> before;
        for (const QString& list : lists)
            before[list] = requestCount(list);
        w.click(w.labelled(w.current(), "shortcutCard", card));
        QTRY_VERIFY_WITH_TIMEOUT(w.page() != home, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(requestCount(loads) > before[loads], 10000);
        // A second load follows the first within milliseconds when there is one.
        QTest::qWait(500);
        QStringList asked;
        for (const QString& list : lists)
            asked << QStringLiteral("%1 %2").arg(list).arg(requestCount(list) - before[list]);
        w.click(w.onPage("appBarBack"));
        QTRY_COMPARE(w.page(), home);
        QStringList once;
        for (const QString& list : lists)
            once << QStringLiteral("%1 %2").arg(list).arg(list == loads ? 1 : 0);
        QCOMPARE(asked, once);
    }

    // The strip is not there for a student who played nothing (the carousel
    // stays where it was); it shows the last five lessons played, newest
    // first, at both widths, opens one on a tap, and belongs to its student.
    void continueStripFollowsTheLessons()
    {
        if (w.page() != "dashboardWEB" && w.page() != "tabs")
            signIn("9876543210", "student123");
        resize(1280);
        QTRY_COMPARE(w.page(), QStringLiteral("dashboardWEB"));
        QTRY_VERIFY(w.onPage("topSlider"));
        QVERIFY(!w.onPage("continueStrip"));
        const qreal sliderY = w.onPage("topSlider")->mapToScene({0, 0}).y();

        LessonProgressProvider* progress = MyApp::instance()->provider<LessonProgressProvider>();
        for (int id = 1; id <= 6; ++id) {
            LessonPosition p;
            p.videoId = id;
            p.title = QStringLiteral("Lesson %1").arg(id);
            p.videoType = QStringLiteral("bunny_cdn");
            p.positionMs = 60000 * id;
            p.durationMs = 600000;
            progress->record(p);
        }
        QTRY_VERIFY(w.onPage("continueStrip"));
        QCOMPARE(cardTitles(), (QStringList{"Lesson 6", "Lesson 5", "Lesson 4", "Lesson 3", "Lesson 2"}));
        QTRY_VERIFY(w.onPage("topSlider")->mapToScene({0, 0}).y() > sliderY);

        resize(400);
        QTRY_COMPARE(w.page(), QStringLiteral("tabs"));
        QTRY_VERIFY(w.onPage("continueStrip"));
        QCOMPARE(cardTitles().first(), QStringLiteral("Lesson 6"));
        w.click(w.onPage("continueCard"));
        QTRY_COMPARE(w.page(), QStringLiteral("courseVideoPlayer"));
        QCOMPARE(w.current()->property("videoId").toInt(), 6);
        QCOMPARE(w.current()->property("lessonTitle").toString(), QStringLiteral("Lesson 6"));
        w.click(w.onPage("appBarBack"));
        QTRY_COMPARE(w.page(), QStringLiteral("tabs"));

        // Another user's home has none of it; the student's comes back.
        resize(1280);
        QTRY_COMPARE(w.page(), QStringLiteral("dashboardWEB"));
        signOut();
        signIn("9876543211", "teacher123");
        QTRY_VERIFY(w.onPage("topSlider"));
        QCOMPARE(progress->continueModel().rowCount(), 0);
        QVERIFY(!w.onPage("continueStrip"));
        signOut();
        signIn("9876543210", "student123");
        QTRY_VERIFY(w.onPage("continueStrip"));
        QCOMPARE(cardTitles().first(), QStringLiteral("Lesson 6"));
    }

private:
    // The titles of the strip's cards, as its list holds them, left to right.
    QStringList cardTitles() const
    {
        QQuickItem* list = itemtree::firstNamed(w.onPage("continueStrip"), "continueList");
        auto* model = list ? list->property("model").value<QAbstractItemModel*>() : nullptr;
        if (!model)
            return {};
        const int title = model->roleNames().key("title");
        QStringList titles;
        for (int row = 0; row < list->property("count").toInt(); ++row)
            titles << model->index(row, 0).data(title).toString();
        return titles;
    }
};

QTEST_MAIN(HomeFlowTest)
#include "tst_homeflow.moc"

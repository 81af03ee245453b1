// The home frames in the real window against qor-service: what a teacher and a
// student see at both widths, the drawers' entries, and that switching between
// the home and the doubts keeps the home without loading it again.
#include "appentry.h"
#include "myapp.h"
#include "providers/userprovider.h"
#include "support/qorservice.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void collect(QQuickItem* root, const QString& name, QList<QQuickItem*>& out)
{
    if (!root || !root->isVisible())
        return;
    if (root->objectName() == name)
        out << root;
    for (QQuickItem* child : root->childItems())
        collect(child, name, out);
}

QQuickItem* find(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> hits;
    collect(root, name, hits);
    return hits.value(0);
}

} // namespace

class HomeFlowTest : public QObject
{
    Q_OBJECT

    QorService service{{"--seed", "demo", "--enable-faults"}};
    QTemporaryDir profile;
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
    QQuickItem* stack = nullptr;

    QQuickItem* current() const { return stack->property("currentItem").value<QQuickItem*>(); }
    QQuickItem* onPage(const QString& name) const { return find(current(), name); }
    QQuickItem* anywhere(const QString& name) const { return find(window->contentItem(), name); }
    QString page() const
    {
        QQuickItem* item = current();
        if (item && item->property("item").isValid())
            item = item->property("item").value<QQuickItem*>();
        return item ? item->objectName() : QString();
    }

    void click(QQuickItem* item)
    {
        QVERIFY(item);
        QTRY_VERIFY(!stack->property("busy").toBool());
        QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene(item->boundingRect().center()).toPoint());
    }
    void type(QQuickItem* field, const QString& text)
    {
        QVERIFY(field);
        field->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }
    void resize(int width)
    {
        window->resize(width, 760);
        QTRY_COMPARE(window->width(), width);
    }

    void signIn(const QString& mobile, const QString& password)
    {
        QTRY_COMPARE_WITH_TIMEOUT(page(), QStringLiteral("LoginWEB"), 15000);
        type(onPage("mobileField"), mobile);
        type(onPage("passwordField"), password);
        click(onPage("loginButton"));
        QTRY_COMPARE_WITH_TIMEOUT(page(), QStringLiteral("dashboardWEB"), 10000);
    }
    void signOut()
    {
        MyApp::instance()->provider<UserProvider>()->logout();
        QQuickItem* ok = nullptr;
        QTRY_VERIFY(ok = anywhere("okButton"));
        click(ok);
        QTRY_COMPARE(page(), QStringLiteral("LoginWEB"));
        QTRY_VERIFY(!anywhere("okButton"));
    }

    // The drawer that is fully open, if any (every page keeps its own).
    QObject* openDrawer() const
    {
        QList<QObject*> all = window->findChildren<QObject*>();
        all += window->contentItem()->findChildren<QObject*>();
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
            collect(open->property("contentItem").value<QQuickItem*>(), "drawerItem", items);
        QStringList labels;
        for (QQuickItem* item : items)
            labels << item->property("label").toString();
        return labels;
    }
    void closeDrawer()
    {
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!openDrawer());
        QTest::qWait(300); // until it has slid out
    }

    // The doubts pane is a loader that holds the doubts page only while chosen.
    bool doubtsShown() const
    {
        QQuickItem* pane = onPage("doubtsPane");
        return pane && pane->property("active").toBool();
    }

    int requestCount(const QString& path) { return service.requests(path, 100).size(); }

private slots:
    void initTestCase()
    {
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        QCOMPARE(appMain(&engine, {"--profile", profile.path(), "--base-url", service.baseUrl(), "--client-key",
                                   service.clientKey()}),
                 0);
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
        QVERIFY(window);
        window->show();
        QTRY_VERIFY(stack = window->findChild<QQuickItem*>("pageStack"));
    }

    void teacherSeesNoStudyEntries()
    {
        resize(1280);
        signIn("9876543211", "teacher123");
        QTRY_VERIFY(onPage("studentDashboardWEB"));
        QVERIFY(onPage("greeting")->property("text").toString().endsWith(" !"));
        QVERIFY(!onPage("shortcutCard"));
        QVERIFY(!onPage("dashboardGrid"));
        QTRY_VERIFY(onPage("topSlider")); // all banners in one carousel
        QVERIFY(!onPage("bottomSlider"));

        click(onPage("appBarMenu"));
        const QStringList common{"Terms & Conditions", "Privacy Policy", "About us", "Contact us", "Logout"};
        QCOMPARE(drawerLabels(), common);
        QCOMPARE(anywhere("drawerVersion")->property("text").toString(), QStringLiteral("Version: 1.0.18"));
        closeDrawer();

        resize(400);
        QTRY_COMPARE(page(), QStringLiteral("tabs"));
        QTRY_VERIFY(onPage("teacherDashboard"));
        QVERIFY(!onPage("studentDashboard"));
        click(onPage("appBarMenu"));
        QCOMPARE(drawerLabels(), common);
        closeDrawer();

        resize(1280);
        QTRY_COMPARE(page(), QStringLiteral("dashboardWEB"));
        signOut();
    }

    void studentSwitchesWithoutReloading()
    {
        signIn("9876543210", "student123");
        QTRY_VERIFY(onPage("dashboardGrid"));
        QList<QQuickItem*> cards;
        collect(current(), "shortcutCard", cards);
        QCOMPARE(cards.size(), 4);

        click(onPage("appBarMenu"));
        QCOMPARE(drawerLabels(), (QStringList{"My Library", "Live Classes", "Live Tests", "Terms & Conditions",
                                              "Privacy Policy", "About us", "Contact us", "Logout"}));
        closeDrawer();

        // The loads of this visit are done; nothing below may start another.
        QTest::qWait(500);
        const int banners = requestCount("/banners"), grid = requestCount("/user-dashboard");
        QVERIFY(banners > 0 && grid > 0);

        // The carousel turns only while somebody can see it.
        QQuickItem* slider = onPage("topSlider");
        QVERIFY(slider);
        QTRY_VERIFY(slider->property("turning").toBool());
        click(onPage("doubtsEntry"));
        QTRY_COMPARE(onPage("appBarTitle")->property("text").toString(), QStringLiteral("Doubts"));
        QTRY_VERIFY(doubtsShown());
        QVERIFY(!onPage("studentDashboardWEB"));
        QVERIFY(!slider->property("turning").toBool());
        click(onPage("homeEntry"));
        QTRY_COMPARE(onPage("appBarTitle")->property("text").toString(), QStringLiteral("Home"));
        QTRY_VERIFY(onPage("studentDashboardWEB"));
        QVERIFY(!doubtsShown());
        QVERIFY(slider->property("turning").toBool());

        resize(400);
        QTRY_COMPARE(page(), QStringLiteral("tabs"));
        QTRY_VERIFY(onPage("studentDashboard"));
        click(onPage("doubtTab"));
        QTRY_VERIFY(doubtsShown());
        QVERIFY(!onPage("studentDashboard"));
        click(onPage("homeTab"));
        QTRY_VERIFY(onPage("studentDashboard"));

        QTest::qWait(500);
        QCOMPARE(requestCount("/banners"), banners);
        QCOMPARE(requestCount("/user-dashboard"), grid);
        resize(1280);
        QTRY_COMPARE(page(), QStringLiteral("dashboardWEB"));
        signOut();
    }
};

QTEST_MAIN(HomeFlowTest)
#include "tst_homeflow.moc"

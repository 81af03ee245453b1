// Every screen the home offers is reached by clicking, as a user would: from the
// login screen, as the demo student and as the teacher, each
// shortcut card, drawer entry and side tab opens its screen, and the back arrow
// returns. A screen that is not built yet shows "Page not founds", with a back
// arrow that works. Runs in a real window under Xvfb: the information pages hold
// a web view.
#include "kit/navigator.h"
#include "root/appentry.h"
#include "root/myapp.h"
#include "session/userprovider.h"
#include "support/a11ycheck.h"
#include "support/qorservice.h"
#include "support/windowdriver.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// What an entry must open: an item of that name on the page on top, or the
// not-found page for a screen that is not built yet.
struct Expect
{
    QString label;
    QString shows; // object name of an item on the new page; empty: "Page not founds"
};

} // namespace

class ReachabilityTest : public QObject
{
    Q_OBJECT

    QorService service{{"--seed", "demo"}};
    QTemporaryDir profile;
    QQmlApplicationEngine engine;
    WindowDriver w;
    bool wide = true;

    QString home() const { return wide ? QStringLiteral("dashboardWEB") : QStringLiteral("tabs"); }

    // Every actionable item of what the window shows now has a name a screen
    // reader can read.
    void verifyNamed(const QString& where) const
    {
        const QStringList unnamed = a11ycheck::unnamed(w.window->contentItem());
        QVERIFY2(unnamed.isEmpty(), qPrintable(where + ": " + unnamed.join(QStringLiteral("; "))));
    }

    void resize(int width)
    {
        wide = width > 680;
        w.window->resize(width, 760);
        QTRY_COMPARE(w.window->width(), width);
    }

    // The visible item of that name whose `label` is `label`, below `root`.
    static QQuickItem* labelled(QQuickItem* root, const QString& name, const QString& label)
    {
        return WindowDriver::labelled(root, name, label);
    }

    // The drawer that is fully open, or with `anyPosition` any that shows at
    // all (every page keeps its own).
    QObject* openDrawer(bool anyPosition = false) const
    {
        QList<QObject*> all = w.window->findChildren<QObject*>();
        all += w.window->contentItem()->findChildren<QObject*>();
        for (QObject* drawer : all) {
            if (!drawer->objectName().startsWith("drawerMenu"))
                continue;
            const double position = drawer->property("position").toDouble();
            if (anyPosition ? drawer->property("visible").toBool() : position == 1.0)
                return drawer;
        }
        return nullptr;
    }

    // Opens the page's drawer (unless it is open) and answers its entry of
    // that label once the drawer rests.
    QQuickItem* openDrawerItem(const QString& label)
    {
        if (!openDrawer(true))
            w.click(w.onPage("appBarMenu"));
        QObject* drawer = nullptr;
        [&] { QTRY_VERIFY(drawer = openDrawer()); }();
        verifyNamed(QStringLiteral("drawer"));
        return drawer ? labelled(drawer->property("contentItem").value<QQuickItem*>(), "drawerItem", label) : nullptr;
    }

    void signIn(const QString& mobile, const QString& password)
    {
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), wide ? QStringLiteral("LoginWEB") : QStringLiteral("Login"), 15000);
        QTRY_VERIFY(!w.stack->property("busy").toBool());
        verifyNamed(QStringLiteral("login"));
        // What the user typed is in the fields before the button is pressed.
        QQuickItem* field = nullptr;
        QTRY_VERIFY(field = w.onPage("mobileField"));
        w.type(field, mobile);
        QTRY_COMPARE(field->property("text").toString(), mobile);
        QTRY_VERIFY(field = w.onPage("passwordField"));
        w.type(field, password);
        QTRY_COMPARE(field->property("text").toString(), password);
        w.click(w.onPage("loginButton"));
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), home(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->progressCount(), 0, 10000);
        verifyNamed(QStringLiteral("home"));
    }

    // Sign-out through the drawer's last entry and its confirmation dialog,
    // whose buttons keep the case they are written in.
    void signOut()
    {
        w.click(openDrawerItem("Logout"));
        QQuickItem* ok = nullptr;
        QTRY_VERIFY(ok = w.anywhere("okButton"));
        QCOMPARE(ok->property("text").toString(), QStringLiteral("Ok"));
        QCOMPARE(ok->property("font").value<QFont>().capitalization(), QFont::MixedCase);
        w.click(ok);
        QTRY_COMPARE(w.page(), wide ? QStringLiteral("LoginWEB") : QStringLiteral("Login"));
    }

    // The page on top after a click on `target` shows what `expect` says; its
    // back arrow leads back to the page that was there before.
    // `find` is asked once the stack rests: a page rebuilt for a new width
    // replaces its items.
    void opensAndReturns(const std::function<QQuickItem*()>& find, const Expect& expect)
    {
        QTRY_VERIFY(!w.stack->property("busy").toBool());
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->progressCount(), 0, 10000);
        QQuickItem* target = nullptr;
        QTRY_VERIFY2((target = find()), qPrintable(expect.label));
        const QString from = w.page();
        QQuickItem* before = w.current();
        const int depth = w.stack->property("depth").toInt();
        w.click(target);
        QTRY_VERIFY2_WITH_TIMEOUT(w.current() != before, qPrintable(expect.label), 10000);
        // A drawer that gives its place to the page still covers the window
        // while it slides out; the user's next click comes after that.
        QTRY_VERIFY(!openDrawer(true));
        if (expect.shows.isEmpty()) {
            QTRY_VERIFY2(w.onPage("pageNotFound"), qPrintable(expect.label + " -> " + w.page()));
        } else {
            QTRY_VERIFY2_WITH_TIMEOUT(w.onPage(expect.shows), qPrintable(expect.label + " -> " + w.page()), 10000);
            QVERIFY2(!w.onPage("pageNotFound"), qPrintable(expect.label));
        }
        // One click, one page.
        QCOMPARE(w.stack->property("depth").toInt(), depth + 1);
        // The user goes back once the page has loaded (the progress dialog
        // covers it until then).
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->progressCount(), 0, 10000);
        verifyNamed(expect.label);
        QQuickItem* back = nullptr;
        QTRY_VERIFY2((back = w.onPage("appBarBack")), qPrintable(expect.label));
        w.click(back);
        QTRY_VERIFY2(w.page() == from, qPrintable(expect.label + " came back to " + w.page()));
    }

    void walkTheHome(bool student)
    {
        if (student) {
            const QList<Expect> cards = {
                {"My Library", wide ? "myLibraryIndexWEB" : "myLibraryIndex"},
                {"Live Classes", wide ? "liveClassesIndexWEB" : "liveClassesIndex"},
                {"Live Tests", wide ? "testLiveWEB" : "testLive"},
                {"Offline Tests", wide ? "offlineTestContainerWEB" : "offlineTestIndex"},
            };
            for (const Expect& card : cards)
                opensAndReturns([&] { return labelled(w.current(), "shortcutCard", card.label); }, card);
        }
        QList<Expect> entries = {
            {"Terms & Conditions", "tcAndPolicy"},
            {"Privacy Policy", "tcAndPolicy"},
            {"About us", "tcAndPolicy"},
            {"Contact us", "tcAndPolicy"},
        };
        if (student) {
            entries.prepend({"Live Tests", wide ? "testLiveWEB" : "testLive"});
            entries.prepend({"Live Classes", wide ? "liveClassesIndexWEB" : "liveClassesIndex"});
            entries.prepend({"My Library", wide ? "myLibraryIndexWEB" : "myLibraryIndex"});
        }
        for (const Expect& entry : entries)
            opensAndReturns([&] { return openDrawerItem(entry.label); }, entry);
    }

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

    void everyEntryOpensItsScreen_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("student");
        QTest::newRow("student, wide") << 1280 << true;
        QTest::newRow("teacher, wide") << 1280 << false;
        QTest::newRow("student, narrow") << 400 << true;
        QTest::newRow("teacher, narrow") << 400 << false;
        // The edges of the wide layout: the narrowest wide window and a large screen.
        QTest::newRow("student, narrowest wide") << 681 << true;
        QTest::newRow("student, 1920 wide") << 1920 << true;
    }
    void everyEntryOpensItsScreen()
    {
        QFETCH(int, width);
        QFETCH(bool, student);
        resize(width);
        if (student)
            signIn("9876543210", "student123");
        else
            signIn("9876543211", "teacher123");
        walkTheHome(student);
        signOut();
    }

    // The wide library page keeps its side tabs: each opens its pane or its
    // page, and the library comes back.
    void sideTabsOfTheLibrary()
    {
        resize(1280);
        signIn("9876543210", "student123");
        QQuickItem* card = nullptr;
        QTRY_VERIFY(card = labelled(w.current(), "shortcutCard", "My Library"));
        w.click(card);
        QTRY_COMPARE(w.page(), QStringLiteral("sideTabsIndex"));
        QTRY_VERIFY(w.onPage("myLibraryIndexWEB"));
        auto tab = [&](const QString& label) { return labelled(w.current(), "sideTab", label); };

        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->progressCount(), 0, 10000);
        w.click(tab("Offline Tests"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("testRow:Physics Offline Test 1"), 10000);
        QVERIFY(!w.onPage("myLibraryIndexWEB"));
        w.click(tab("My Library"));
        QTRY_VERIFY(w.onPage("myLibraryIndexWEB"));
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->progressCount(), 0, 10000);
        opensAndReturns([&] { return tab("Live Classes"); }, {"Live Classes", "liveClassesIndexWEB"});
        opensAndReturns([&] { return tab("Live Tests"); }, {"Live Tests", "testLiveWEB"});
        QTRY_VERIFY(w.onPage("myLibraryIndexWEB"));
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->progressCount(), 0, 10000);

        w.click(w.onPage("appBarBack"));
        QTRY_COMPARE(w.page(), home());
        signOut();
    }
};

int main(int argc, char** argv)
{
    // As the program does: the web view shares the scene's OpenGL context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    ReachabilityTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_reachability.moc"

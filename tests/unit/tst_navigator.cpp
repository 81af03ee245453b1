/*
 * Drives the process-wide Navigator and reads back its signals: named moves come out as navigate
 * with an operation, a page URL and properties, dialogs as dialogRequested with an id that later
 * runs or closes them. The slots share that one instance and QtTest runs them in order of
 * declaration. The first slot must therefore stay first: it needs a navigator that is not attached
 * yet, while the later ones count signals right after each call because it is attached by then.
 */
#include "kit/navigator.h"
#include "kit/routes.h"

#include <QJSEngine>
#include <QSignalSpy>
#include <QtTest>

class NavigatorTest : public QObject
{
    Q_OBJECT
private slots:
    void movesWaitForThePageStack()
    {
        Navigator* nav = Navigator::instance();
        QSignalSpy spy(nav, &Navigator::navigate);
        nav->pushNamed("splash");
        nav->pop();
        QCOMPARE(spy.size(), 0);
        // Both moves come out during attach() itself, in the order they were asked for; swapped,
        // the pop would act on another page.
        nav->attach();
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(0).at(0).value<Navigator::Operation>(), Navigator::Push);
        QCOMPARE(spy.at(1).at(0).value<Navigator::Operation>(), Navigator::Pop);
    }

    void namedMovesResolveThroughTheRouteTable()
    {
        Navigator* nav = Navigator::instance();
        QSignalSpy spy(nav, &Navigator::navigate);
        nav->replaceNamed("CommonScreenTypes", QVariant::fromValue(ScreenTypesEnum::login));
        // An unknown name still makes a move, to the PageNotFound page, so two signals are
        // expected.
        nav->pushNamed("NoSuchRoute");
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(0).at(0).value<Navigator::Operation>(), Navigator::Replace);
        QVERIFY(spy.at(0).at(1).toString().endsWith("/CommonScreenTypes.qml"));
        QCOMPARE(spy.at(0).at(2).toMap().value("type"), QVariant(0));
        QCOMPARE(spy.at(1).at(1).toString(), Routes::instance()->screenUrl("PageNotFound"));
    }

    // QML hands its objects and numbers over as QJSValues; they must reach the
    // route table as the maps and numbers they are.
    void argumentsFromJavaScript()
    {
        QJSEngine js;
        Navigator* nav = Navigator::instance();
        QSignalSpy spy(nav, &Navigator::navigate);
        nav->pushNamed("ScreenTypeSideTab", QVariant::fromValue(js.evaluate("({type: 3, selectedIndex: 3})")));
        // A bare number carries no key; for this route it must arrive as liveType, so 1 becomes
        // {liveType: 1}.
        nav->pushNamed("ScreenTypeSideTabTest", QVariant::fromValue(js.evaluate("1")));
        QCOMPARE(spy.size(), 2);
        QVERIFY(spy.at(0).at(1).toString().endsWith("/ScreenTypeSideTab.qml"));
        QCOMPARE(spy.at(0).at(2).toMap().value("selectedIndex"), QVariant(3));
        QVERIFY(spy.at(1).at(1).toString().endsWith("/ScreenTypeSideTabTest.qml"));
        QCOMPARE(spy.at(1).at(2).toMap().value("liveType"), QVariant(1));
    }

    void progressIsCountedAndNeverMovesPages()
    {
        Navigator* nav = Navigator::instance();
        QSignalSpy moves(nav, &Navigator::navigate);
        // Two requests overlap; the first ends before the second.
        nav->showGlobalProgressDialog();
        nav->showGlobalProgressDialog();
        nav->closeGlobalProgressDialog();
        // Two opened and one closed leave 2 - 1 = 1: the first request to end must not hide the
        // progress of the second.
        QCOMPARE(nav->progressCount(), 1);
        nav->closeGlobalProgressDialog();
        QCOMPARE(nav->progressCount(), 0);
        // A close with nothing open is ignored rather than taking a page away.
        nav->closeGlobalProgressDialog();
        QCOMPARE(nav->progressCount(), 0);
        QCOMPARE(moves.size(), 0);
    }

    void dialogActionsRunOnlyWhileOpen()
    {
        Navigator* nav = Navigator::instance();
        QSignalSpy requested(nav, &Navigator::dialogRequested);
        int runs = 0;
        nav->showConfirmAlertDialog(
            "Do you want to logout?", [&] { ++runs; }, QString());
        QCOMPARE(requested.size(), 1);
        const int id = requested.at(0).at(0).toInt();
        QCOMPARE(requested.at(0).at(1).toString(), QStringLiteral("ConfirmAlertDialog"));
        QCOMPARE(requested.at(0).at(2).toMap().value("title").toString(), QString());
        nav->runDialogAction(id);
        QCOMPARE(runs, 1);
        nav->dialogClosed(id);
        // The closed dialog's id no longer leads to an action, so runs stays at 1.
        nav->runDialogAction(id);
        QCOMPARE(runs, 1);
        QCOMPARE(nav->openDialogs(), 0);
    }
};

QTEST_GUILESS_MAIN(NavigatorTest)
#include "tst_navigator.moc"

// The window's own keys in the real window, under a real window manager
// (openbox): every way back leaves a page with a back arrow, closes a sheet
// before the page under it, edits a text field instead, and leaves a dialog
// that must be answered open; F11 and the player's full screen are the
// window manager's full screen (`_NET_WM_STATE_FULLSCREEN`) and leave the
// window as it was; Ctrl+Q closes the window.
#include "kit/navigator.h"
#include "kit/utils.h"
#include "root/appentry.h"
#include "support/qorservice.h"
#include "support/windowdriver.h"
#include "video/playbackcontroller.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

QString xprop(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

} // namespace

class WindowKeysTest : public QObject
{
    Q_OBJECT
    QorService service{{"--seed", "demo"}};
    QTemporaryDir profile;
    QProcess windowManager;
    QQmlApplicationEngine engine;
    WindowDriver w;

    // What the window manager says of the window's state.
    QString wmState() { return xprop({"-id", QString::number(w.window->winId()), "_NET_WM_STATE"}); }
    bool fullScreen() { return wmState().contains(QLatin1String("_NET_WM_STATE_FULLSCREEN")); }
    bool maximised() { return wmState().contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT")); }

    void press(const QString& how)
    {
        if (how == QLatin1String("mouse back"))
            QTest::mouseClick(w.window, Qt::BackButton, {}, QPoint(w.window->width() / 2, w.window->height() / 2));
        else if (how == QLatin1String("Alt+Left"))
            QTest::keyClick(w.window, Qt::Key_Left, Qt::AltModifier);
        else if (how == QLatin1String("Backspace"))
            QTest::keyClick(w.window, Qt::Key_Backspace);
        else
            QTest::keyClick(w.window, Qt::Key_Escape);
    }
    // The page stays: nothing moves, now or once the stack rests.
    void verifyStays(const QString& page)
    {
        QTRY_VERIFY(!w.stack->property("busy").toBool());
        QCOMPARE(w.page(), page);
    }
    // A sheet as the pages open theirs, through the navigator.
    QObject* openSheet()
    {
        m_sheetContent.setData("import QtQuick\nItem { objectName: \"sheetBody\"; implicitHeight: 120 }", QUrl());
        Navigator::instance()->showPlatformBottomSheet(&m_sheetContent);
        if (!QTest::qWaitFor([&] { return w.anywhere(QStringLiteral("sheetBody")) != nullptr; }))
            return nullptr;
        return w.popupOf(w.anywhere(QStringLiteral("sheetBody")));
    }
    QQmlComponent m_sheetContent{&engine};

private slots:
    void cleanup() { w.verifyNoScriptErrors(); }

    void initTestCase()
    {
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        windowManager.start(QStringLiteral("openbox"), {"--sm-disable"});
        QVERIFY2(windowManager.waitForStarted(), "openbox is missing (scripts/setup-deps installs it)");
        // openbox names its check window on the root once it manages the screen.
        QTRY_VERIFY_WITH_TIMEOUT(xprop({"-root", "_NET_SUPPORTING_WM_CHECK"}).contains(QLatin1String("window id")),
                                 15000);
        QGuiApplication::setQuitOnLastWindowClosed(false);
        QCOMPARE(appMain(&engine,
                         {"--profile", profile.path(), "--base-url", service.baseUrl(), "--client-key",
                          service.clientKey(), "--time-server", service.timeServer()}),
                 0);
        QVERIFY(w.attach(engine));
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("LoginWEB"), 15000);
    }
    void cleanupTestCase()
    {
        windowManager.terminate();
        windowManager.waitForFinished(5000);
    }

    void backLeavesTheTopFirst_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("Alt+Left") << "Alt+Left";
        QTest::newRow("Backspace") << "Backspace";
        QTest::newRow("mouse back") << "mouse back";
    }
    void backLeavesTheTopFirst()
    {
        QFETCH(QString, how);
        const int depth = Navigator::instance()->depth();
        // The sign-in page has no back arrow.
        press(how);
        verifyStays(QStringLiteral("LoginWEB"));
        QCOMPARE(Navigator::instance()->depth(), depth);

        w.click(w.onPage("forgotPasswordButton"));
        QTRY_COMPARE(w.page(), QStringLiteral("ForgotPasswordWEB"));
        // In a text field Backspace edits the field.
        QQuickItem* field = w.onPage("mobileField");
        w.type(field, "98");
        QCOMPARE(field->property("text").toString(), QStringLiteral("98"));
        if (how == QLatin1String("Backspace")) {
            press(how);
            QCOMPARE(field->property("text").toString(), QStringLiteral("9"));
            verifyStays(QStringLiteral("ForgotPasswordWEB"));
        }
        // A tooltip under the resting pointer takes no keys: the typing goes on
        // in the field.
        {
            const QString typed = field->property("text").toString();
            QQmlComponent tip(&engine);
            tip.setData("import QtQuick.Controls\nToolTip { text: \"Back\"; timeout: -1; delay: 0 }", QUrl());
            std::unique_ptr<QObject> tooltip(tip.create());
            QVERIFY2(tooltip, qPrintable(tip.errorString()));
            tooltip->setProperty("parent", QVariant::fromValue(w.window->contentItem()));
            QMetaObject::invokeMethod(tooltip.get(), "open");
            QTRY_VERIFY(tooltip->property("opened").toBool());
            QTest::keyClick(w.window, '7');
            QCOMPARE(field->property("text").toString(), typed + "7");
        }
        // A tap beside the field takes the keyboard from it.
        Utils::closeKeyboard();

        // A sheet closes first, and the page under it stays.
        QPointer<QObject> sheet = openSheet();
        QVERIFY(sheet);
        press(how);
        QTRY_VERIFY(!sheet || !sheet->property("visible").toBool());
        verifyStays(QStringLiteral("ForgotPasswordWEB"));

        // A dialog that must be answered takes "back" and stays.
        Navigator::instance()->showAppUpdateDialog(std::function<void()>());
        QObject* dialog = nullptr;
        QTRY_VERIFY((dialog = w.popupOf(w.anywhere("updateButton"))) != nullptr);
        QTRY_VERIFY(dialog->property("opened").toBool());
        press(how);
        verifyStays(QStringLiteral("ForgotPasswordWEB"));
        QVERIFY(dialog->property("opened").toBool());
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(!w.popupShown());

        // With nothing on top, the page's back arrow.
        press(how);
        QTRY_COMPARE(w.page(), QStringLiteral("LoginWEB"));
        QCOMPARE(Navigator::instance()->depth(), depth);
    }

    void f11IsTheWindowManagersFullScreen_data()
    {
        QTest::addColumn<bool>("wasMaximised");
        QTest::newRow("windowed") << false;
        QTest::newRow("maximised") << true;
    }
    void f11IsTheWindowManagersFullScreen()
    {
        QFETCH(bool, wasMaximised);
        if (wasMaximised) {
            w.window->showMaximized();
            QTRY_VERIFY_WITH_TIMEOUT(maximised(), 10000);
            QTRY_COMPARE_WITH_TIMEOUT(w.window->geometry().width(), w.window->screen()->availableGeometry().width(),
                                      10000);
        } else {
            w.window->showNormal();
            QTRY_VERIFY_WITH_TIMEOUT(!maximised(), 10000);
            w.window->setGeometry(60, 70, 1100, 700);
            QTRY_COMPARE_WITH_TIMEOUT(w.window->geometry(), QRect(60, 70, 1100, 700), 10000);
        }
        const QRect before = w.window->geometry();

        QTest::keyClick(w.window, Qt::Key_F11);
        QTRY_VERIFY_WITH_TIMEOUT(fullScreen(), 10000);
        QTRY_COMPARE(w.window->visibility(), QWindow::FullScreen);
        QTest::keyClick(w.window, Qt::Key_F11);
        QTRY_VERIFY_WITH_TIMEOUT(!fullScreen(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(maximised(), wasMaximised, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(w.window->geometry(), before, 10000);
    }

    // The player's full screen, by its key F (as its button): the window's,
    // and Escape leaves it for the window as it was.
    void playerFullScreen()
    {
        w.window->showNormal();
        QTRY_VERIFY_WITH_TIMEOUT(!maximised(), 10000);
        w.window->setGeometry(80, 90, 1200, 720);
        QTRY_COMPARE_WITH_TIMEOUT(w.window->geometry(), QRect(80, 90, 1200, 720), 10000);
        QVERIFY(w.signIn("LoginWEB", "9876543210", "student123", "dashboardWEB"));
        Navigator::instance()->push(
            "CourseVideoPlayer",
            {{"videoUrl", "c0ffee00-0000-4000-8000-000000000001"}, {"videoType", "bunny_cdn"}, {"videoId", 1}});
        QTRY_COMPARE(w.page(), QStringLiteral("courseVideoPlayer"));
        PlaybackController* controller = nullptr;
        const auto shown = [&] {
            QQuickItem* view = w.onPage(QStringLiteral("playerView"));
            return controller = view ? view->property("controller").value<PlaybackController*>() : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(shown(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(controller->source() && controller->source()->value().playing, 15000);

        QTest::keyClick(w.window, Qt::Key_F);
        QTRY_VERIFY(controller->fullScreen());
        QTRY_VERIFY_WITH_TIMEOUT(fullScreen(), 10000);
        QTest::keyClick(w.window, Qt::Key_Escape);
        QTRY_VERIFY(!controller->fullScreen());
        QTRY_VERIFY_WITH_TIMEOUT(!fullScreen(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(w.window->geometry(), QRect(80, 90, 1200, 720), 10000);
        // The page is still there: Escape left the full screen only.
        verifyStays(QStringLiteral("courseVideoPlayer"));

        // F11 leaves the player's full screen as well.
        QTest::keyClick(w.window, Qt::Key_F);
        QTRY_VERIFY_WITH_TIMEOUT(fullScreen(), 10000);
        QTest::keyClick(w.window, Qt::Key_F11);
        QTRY_VERIFY_WITH_TIMEOUT(!fullScreen(), 10000);
        QTRY_VERIFY(!controller->fullScreen());
        QTRY_COMPARE_WITH_TIMEOUT(w.window->geometry(), QRect(80, 90, 1200, 720), 10000);
    }

    // Last: the window closes as its close button closes it.
    void ctrlQClosesTheWindow()
    {
        QSignalSpy closing(w.window, &QQuickWindow::closing);
        QTest::keyClick(w.window, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(closing.count(), 1);
        QTRY_VERIFY(!w.window->isVisible());
    }
};

QTEST_MAIN(WindowKeysTest)
#include "tst_windowkeys.moc"

// The sign-in screens in the real window against qor-service, driven with the
// mouse and the keyboard: sign in, sign out, and recover a password.
#include "root/appentry.h"
#include "root/myapp.h"
#include "session/preference.h"
#include "session/userprovider.h"
#include "support/qorservice.h"
#include "support/windowdriver.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

// Takes one window through sign-in, sign-out and password recovery. The service starts as a
// member, initTestCase loads the app against its address with a fresh profile, and the test slots
// then run in declaration order on that same window. Each slot relies on the page the one before
// it left: signInAndOut must end on LoginWEB, because recoverPassword begins by clicking a button
// there. Page changes follow replies from the service, so they are polled with the QTRY macros
// instead of being checked at once.
class UserFlowTest : public QObject
{
    Q_OBJECT

    QorService service{{"--seed", "demo"}};
    // Declared before the engine, so the engine is destroyed first and the folder is removed after
    // it.
    QTemporaryDir profile;
    QQmlApplicationEngine engine;
    WindowDriver w;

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
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("LoginWEB"), 15000);
    }

    void signInAndOut()
    {
        w.type(w.onPage("mobileField"), "98-76543210");
        w.type(w.onPage("passwordField"), "student123");
        // The dash typed above must not reach the field: 98-76543210 is held as 9876543210.
        QCOMPARE(w.onPage("mobileField")->property("text").toString(), QStringLiteral("9876543210"));
        w.click(w.onPage("loginButton"));
        QTRY_COMPARE_WITH_TIMEOUT(w.current()->property("type").toInt(), int(ScreenTypesEnum::dashboard), 10000);
        // A depth of 1 means the dashboard took the place of the sign-in page, so nothing lies
        // beneath it to go back to.
        QCOMPARE(w.stack->property("depth").toInt(), 1);
        QVERIFY(QCoro::waitFor(Preference::getUser()));

        MyApp::instance()->provider<UserProvider>()->logout();
        QQuickItem* ok = nullptr;
        // The assignment is intended: the lookup is repeated until it gives a non-null item.
        QTRY_VERIFY(ok = w.anywhere("okButton"));
        w.click(ok);
        QTRY_COMPARE(w.page(), QStringLiteral("LoginWEB"));
        QCOMPARE(w.stack->property("depth").toInt(), 1);
        QVERIFY(!QCoro::waitFor(Preference::getUser()));
        QTRY_VERIFY(!w.anywhere("okButton")); // the dialog has faded out
    }

    void recoverPassword()
    {
        w.click(w.onPage("forgotPasswordButton"));
        QTRY_COMPARE(w.page(), QStringLiteral("ForgotPasswordWEB"));
        w.type(w.onPage("mobileField"), "9876543215");
        w.click(w.onPage("sendOtpButton"));
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("VerifyOTPWEB"), 10000);
        // Three pages deep: sign-in, forgotten password, code entry.
        QCOMPARE(w.stack->property("depth").toInt(), 3);
        QTRY_VERIFY(!service.resetCode("9876543215").isEmpty());

        // The sixth character sends the check; no button is pressed.
        w.type(w.onPage("otpInput"), service.resetCode("9876543215"));
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("ChangePassword"), 10000);
        QCOMPARE(w.stack->property("depth").toInt(), 3); // it replaced the code entry

        w.type(w.onPage("newPasswordField"), "fresh pass");
        w.type(w.onPage("confirmPasswordField"), "fresh pass");
        w.click(w.onPage("changePasswordButton"));
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("LoginWEB"), 10000);
        QTRY_COMPARE(w.stack->property("depth").toInt(), 1);

        // Signing in with the new password shows that the service took the change, not just that
        // the pages moved on.
        w.type(w.onPage("mobileField"), "9876543215");
        w.type(w.onPage("passwordField"), "fresh pass");
        w.click(w.onPage("loginButton"));
        QTRY_COMPARE_WITH_TIMEOUT(w.current()->property("type").toInt(), int(ScreenTypesEnum::dashboard), 10000);
    }
};

QTEST_MAIN(UserFlowTest)
#include "tst_userflow.moc"

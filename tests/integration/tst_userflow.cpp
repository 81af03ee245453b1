// The sign-in screens in the real window against qor-service, driven with the
// mouse and the keyboard: sign in, sign out, and recover a password.
#include "appentry.h"
#include "myapp.h"
#include "providers/userprovider.h"
#include "support/qorservice.h"
#include "utils/preference.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QQuickItem* find(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name && root->isVisible())
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* hit = find(child, name))
            return hit;
    }
    return nullptr;
}

} // namespace

class UserFlowTest : public QObject
{
    Q_OBJECT

    QorService service{{"--seed", "demo"}};
    QTemporaryDir profile;
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
    QQuickItem* stack = nullptr;

    QQuickItem* current() const { return stack->property("currentItem").value<QQuickItem*>(); }
    QQuickItem* onPage(const QString& name) const { return find(current(), name); }
    QString page() const
    {
        QQuickItem* item = current();
        // A chooser shows its variant; the variant names the page.
        if (item && item->property("item").isValid())
            item = item->property("item").value<QQuickItem*>();
        return item ? item->objectName() : QString();
    }

    // Pages slide in: the stack must rest before a click lands where it aims.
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
        QTRY_COMPARE_WITH_TIMEOUT(page(), QStringLiteral("LoginWEB"), 15000);
    }

    void signInAndOut()
    {
        type(onPage("mobileField"), "98-76543210");
        type(onPage("passwordField"), "student123");
        QCOMPARE(onPage("mobileField")->property("text").toString(), QStringLiteral("9876543210"));
        click(onPage("loginButton"));
        QTRY_COMPARE_WITH_TIMEOUT(current()->property("type").toInt(), int(ScreenTypesEnum::dashboard), 10000);
        QCOMPARE(stack->property("depth").toInt(), 1);
        QVERIFY(Preference::getUser());

        MyApp::instance()->provider<UserProvider>()->logout();
        QQuickItem* ok = nullptr;
        QTRY_VERIFY(ok = find(window->contentItem(), "okButton"));
        click(ok);
        QTRY_COMPARE(page(), QStringLiteral("LoginWEB"));
        QCOMPARE(stack->property("depth").toInt(), 1);
        QVERIFY(!Preference::getUser());
        QTRY_VERIFY(!find(window->contentItem(), "okButton")); // the dialog has faded out
    }

    void recoverPassword()
    {
        click(onPage("forgotPasswordButton"));
        QTRY_COMPARE(page(), QStringLiteral("ForgotPasswordWEB"));
        type(onPage("mobileField"), "9876543215");
        click(onPage("sendOtpButton"));
        QTRY_COMPARE_WITH_TIMEOUT(page(), QStringLiteral("VerifyOTPWEB"), 10000);
        QCOMPARE(stack->property("depth").toInt(), 3);
        QTRY_VERIFY(!service.resetCode("9876543215").isEmpty());

        // The sixth character sends the check; no button is pressed.
        type(onPage("otpInput"), service.resetCode("9876543215"));
        QTRY_COMPARE_WITH_TIMEOUT(page(), QStringLiteral("ChangePassword"), 10000);
        QCOMPARE(stack->property("depth").toInt(), 3); // it replaced the code entry

        type(onPage("newPasswordField"), "fresh pass");
        type(onPage("confirmPasswordField"), "fresh pass");
        click(onPage("changePasswordButton"));
        QTRY_COMPARE_WITH_TIMEOUT(page(), QStringLiteral("LoginWEB"), 10000);
        QTRY_COMPARE(stack->property("depth").toInt(), 1);

        type(onPage("mobileField"), "9876543215");
        type(onPage("passwordField"), "fresh pass");
        click(onPage("loginButton"));
        QTRY_COMPARE_WITH_TIMEOUT(current()->property("type").toInt(), int(ScreenTypesEnum::dashboard), 10000);
    }
};

QTEST_MAIN(UserFlowTest)
#include "tst_userflow.moc"

// The signed-in user against a real qor-service: sign-in by role, restoring at
// start, sign-out, session expiry, the resend countdown and password recovery
// from the first screen's button to signing in with the new password.
#include "authtesting.h"
#include "core/paths.h"
#include "core/settings.h"
#include "root/myapp.h"
#include "session/authforms.h"
#include "session/preference.h"
#include "session/userprovider.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace authtesting;

namespace {

// One recorded navigation. The properties are held by value, so a test can still read what a page
// was opened with after the signal has returned.
struct Move
{
    Navigator::Operation operation;
    QString screen;
    QVariantMap properties;
};

// The moves asked of the navigator while it lives, screens by component name.
class MoveLog
{
public:
    // Connects without a context object, so Qt does not break the link when the log goes out of
    // scope; the destructor has to, or a later move would append to a destroyed list.
    MoveLog()
    {
        m_connection = QObject::connect(Navigator::instance(), &Navigator::navigate,
                                        [this](Navigator::Operation op, const QString& url, const QVariantMap& p) {
                                            // Keeps the last path segment up to its first dot, so
                                            // a URL ending in "/ChangePassword.qml" is logged as
                                            // "ChangePassword" and the tests do not depend on
                                            // where the screens are stored.
                                            moves.append({op, url.section('/', -1).section('.', 0, 0), p});
                                        });
    }
    ~MoveLog() { QObject::disconnect(m_connection); }
    QList<Move> moves;

private:
    QMetaObject::Connection m_connection;
};

// Gives a recorded request as "name=value" strings in the order the service lists its fields, so
// one comparison covers names, values, order and surplus fields. A value that is not a JSON string
// reads as empty, which is how an unset device_id becomes "device_id=".
QStringList fieldNames(const QJsonObject& request)
{
    QStringList names;
    for (const QJsonValue& f : request.value("fields").toArray())
        names << f.toObject().value("name").toString() + "=" + f.toObject().value("value").toString();
    return names;
}

} // namespace

// The tests share one service, one profile directory and one provider. An operation is started
// through the forms or the provider, the event loop runs until it has ended, and then up to four
// traces are compared: messages shown, moves asked for, the stored record and the requests the
// service received. init() clears the client side between tests, but what a test changes in the
// service stays changed for those after it.
class UserTest : public QObject
{
    Q_OBJECT

    QTemporaryDir root;
    // Fault injection is switched on for expiredSessionDialogSignsOut(), which makes the service
    // refuse requests on demand.
    QorService service{{"--seed", "demo", "--enable-faults"}};
    // Borrowed from MyApp and null until initTestCase() has run.
    UserProvider* user = nullptr;

    // Waits for the operation a button started.
    void waitForOperation() { QTRY_COMPARE(user->status(), Status::loaded); }

private slots:
    // The service is checked first because everything else needs it; a failure here makes Qt Test
    // skip the test functions.
    void initTestCase()
    {
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        // Set before any test stores a user, so that records go to the temporary directory and not
        // into a profile in real use.
        paths::setRoot(root.path());
        configure(service);
        Navigator::instance()->attach();
        user = MyApp::instance()->provider<UserProvider>();
    }

    // Runs before each test function and also before each data row. Messages left over are dropped
    // because the tests compare the whole list, and the stored record is removed because a row
    // such as "missing" in restoreAtStart() expects to find none.
    void init()
    {
        takeMessages();
        user->clearUser();
        Preference::logout();
    }

    // The message column holds the one error a refused sign-in must show; it is unused where
    // signedIn is true, as those rows expect no message at all.
    void signInByRole_data()
    {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("message");
        QTest::newRow("student") << "9876543210"
                                 << "student123" << true << "";
        QTest::newRow("teacher") << "9876543211"
                                 << "teacher123" << true << "";
        QTest::newRow("role 3") << "9876543212"
                                << "staff123" << false
                                << "User is neighter student nor teacher... Please contact highter authority..";
        QTest::newRow("wrong password") << "9876543210"
                                        << "student12" << false << "Invalid mobile number or password.";
    }
    void signInByRole()
    {
        QFETCH(QString, mobile);
        QFETCH(QString, password);
        QFETCH(bool, signedIn);
        QFETCH(QString, message);
        MoveLog log;
        ProgressWatch progress;
        // True means the form passed its own checks and a request was started; whether the service
        // accepts it shows only later.
        QVERIFY(MyApp::instance()->authForms()->login(mobile, password));
        // Read before the event loop turns again. It also makes the wait below meaningful: a
        // status still at loaded from an earlier operation would end that wait at once.
        QCOMPARE(user->status(), Status::loading);
        waitForOperation();

        QCOMPARE(progress.opens, 1);
        QCOMPARE(progress.closes, 1);
        // Earlier rows have used the same path, so the single entry asked for has to be the newest
        // request for this to match the row's own number and password.
        QCOMPARE(fieldNames(service.requests("/login", 1).at(0).toObject()),
                 QStringList({"mobile=" + mobile, "password=" + password, "device_id="}));
        QCOMPARE(user->signedIn(), signedIn);
        // A record exists exactly when the sign-in was accepted. One left behind by a refused
        // sign-in could be restored at the next start.
        QCOMPARE(QCoro::waitFor(Preference::getUser()).has_value(), signedIn);
        if (signedIn) {
            QCOMPARE(takeMessages(), QList<Message>());
            QCOMPARE(user->currentUser()->mobile, mobile);
            QCOMPARE(QCoro::waitFor(Preference::getUser())->toJsonText(), user->currentUser()->toJsonText());
            QCOMPARE(log.moves.size(), 1);
            QCOMPARE(log.moves[0].operation, Navigator::Replace);
            QCOMPARE(log.moves[0].screen, QStringLiteral("CommonScreenTypes"));
            QCOMPARE(log.moves[0].properties.value("type").toInt(), int(ScreenTypesEnum::dashboard));
            // The next start skips the login.
            user->clearUser();
            // The provider was emptied just before, so the user can only come back from the stored
            // record.
            QVERIFY(QCoro::waitFor(user->checkForUser()));
            QCOMPARE(user->currentUser()->token, QCoro::waitFor(Preference::getUser())->token);
        } else {
            QCOMPARE(takeMessages(), QList<Message>{error(message)});
            QCOMPARE(log.moves.size(), 0);
            QVERIFY(!QCoro::waitFor(user->checkForUser()));
        }
    }

    void storedRecordIsOwnerOnlyAndKeepsItsForm()
    {
        QVERIFY(MyApp::instance()->authForms()->login("9876543211", "teacher123"));
        waitForOperation();
        QVERIFY(user->signedIn());
        struct stat file
        {};
        // The mask drops the file type bits and leaves the permissions; 0600 lets the owner read
        // and write and gives group and others nothing.
        QCOMPARE(stat(QFile::encodeName(paths::settingsFile()).constData(), &file), 0);
        QCOMPARE(file.st_mode & 0777, 0600u);
        const QString stored = settings::open()->value("preferences/@userlogin").toString();
        // Compared as text because parsing would hide the member order. Qt's own JSON objects
        // write their keys sorted, which would put "email" first, so this form depends on the
        // record's own writer.
        QVERIFY(stored.startsWith("{\"id\":"));
        QVERIFY(stored.contains("\"father_name\":null,\"email\":\"vikram.rao@example.com\",\"mobile\":\"9876543211\""));
        // Expects the token in the settings file itself, which holds only where no secret store
        // has taken it; tst_tokenstore.cpp covers the case where the stored token member is empty.
        QVERIFY(stored.contains(",\"token\":\"" + user->token() + "\"}"));
    }

    void restoreAtStart_data()
    {
        QTest::addColumn<QString>("stored"); // "@userlogin" as written; empty: none
        QTest::addColumn<bool>("restored");
        // A stored student with one member changed, or taken out when the value is undefined.
        const auto record = [](const QString& key, const QJsonValue& value) {
            // A complete record that can be restored as it stands, so each row's outcome comes
            // from the one member it alters.
            QJsonObject user{
                {"id", 1},           {"role_id", 2},           {"name", "Asha"},        {"father_name", "Rakesh"},
                {"email", "a@x.in"}, {"mobile", "9876543210"}, {"photo", QJsonValue()}, {"token", "t1"}};
            if (value.isUndefined())
                user.remove(key);
            else if (!key.isEmpty())
                user.insert(key, value);
            // An empty key with a null value, as in record({}, {}), takes neither branch and
            // returns the record unchanged.
            return QString::fromUtf8(QJsonDocument(user).toJson(QJsonDocument::Compact));
        };
        QTest::newRow("student") << record({}, {}) << true;
        QTest::newRow("teacher") << record("role_id", 4) << true;
        // The father's name may have the wrong type or be absent without costing the user the
        // session, unlike the token and the id in the rows below.
        QTest::newRow("father as a number") << record("father_name", 7) << true;
        QTest::newRow("no father") << record("father_name", QJsonValue::Undefined) << true;
        QTest::newRow("role 3") << record("role_id", 3) << false;
        QTest::newRow("missing") << "" << false;
        QTest::newRow("not JSON") << record({}, {}).left(20) << false;
        QTest::newRow("no token") << record("token", QJsonValue::Undefined) << false;
        QTest::newRow("id as text") << record("id", "1") << false;
    }
    void restoreAtStart()
    {
        QFETCH(QString, stored);
        QFETCH(bool, restored);
        // For the "missing" row nothing is written, and the test relies on init() having removed
        // the record of the row before.
        if (!stored.isEmpty())
            settings::open()->setValue("preferences/@userlogin", stored);
        // Somebody is already signed in when the check runs. A record that cannot be used must
        // therefore sign this user out, and a usable one must replace the token "earlier" with
        // "t1".
        UserRes earlier;
        earlier.token = "earlier";
        user->setUser(earlier);
        QCOMPARE(QCoro::waitFor(user->checkForUser()), restored);
        QCOMPARE(user->signedIn(), restored);
        if (restored)
            QCOMPARE(user->token(), QStringLiteral("t1"));
    }

    void signOutAsksFirst()
    {
        QVERIFY(MyApp::instance()->authForms()->login("9876543210", "student123"));
        waitForOperation();
        QVERIFY(user->signedIn());
        // Each recorded request carries the dialog's id, its component name and its properties, in
        // that order; the id is what answers the dialog further down.
        QSignalSpy dialogs(Navigator::instance(), &Navigator::dialogRequested);
        MoveLog log;

        user->logout();
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.at(0).at(1).toString(), QStringLiteral("ConfirmAlertDialog"));
        QCOMPARE(dialogs.at(0).at(2).toMap().value("question").toString(), QStringLiteral("Do you want to logout?"));
        // Closing the dialog without running its action must leave both the user in memory and the
        // stored record as they were.
        Navigator::instance()->dialogClosed(dialogs.at(0).at(0).toInt()); // "Cancel"
        QVERIFY(user->signedIn());
        QVERIFY(QCoro::waitFor(Preference::getUser()));

        user->logout();
        // Index 1 is the dialog of the second logout() call; the first one was closed and its id
        // is spent.
        Navigator::instance()->runDialogAction(dialogs.at(1).at(0).toInt()); // "Ok"
        QVERIFY(!user->signedIn());
        QVERIFY(MyApp::instance()->session()->token().isEmpty()); // the requests' token goes too
        QVERIFY(!QCoro::waitFor(Preference::getUser()));
        // The order matters: the pages are first taken back to the bottom one, and that one is
        // then replaced by the login.
        QCOMPARE(log.moves.size(), 2);
        QCOMPARE(log.moves[0].operation, Navigator::PopToFirst);
        QCOMPARE(log.moves[1].operation, Navigator::Replace);
        QCOMPARE(log.moves[1].screen, QStringLiteral("CommonScreenTypes"));
        QCOMPARE(log.moves[1].properties.value("type").toInt(), int(ScreenTypesEnum::login));
        QVERIFY(!QCoro::waitFor(user->checkForUser())); // the next start opens the login
    }

    // A token the service no longer knows ends the session through one dialog,
    // however many requests it refused; "Login" takes every other dialog with it.
    void expiredSessionDialogSignsOut()
    {
        QVERIFY(MyApp::instance()->authForms()->login("9876543210", "student123"));
        waitForOperation();
        // Three refusals, one for each of the requests below.
        QVERIFY(service.injectFault("/user-courses", "expired", 3));
        QSignalSpy dialogs(Navigator::instance(), &Navigator::dialogRequested);
        QSignalSpy dismissed(Navigator::instance(), &Navigator::dismissAllRequested);
        bool confirmed = false;
        // An unrelated question opened first. It takes index 0 in the spy, so the session dialog
        // is at index 1, and it shows later whether "Login" also removes dialogs it did not open.
        Navigator::instance()->showConfirmAlertDialog("Do you want to logout?", [&] { confirmed = true; });
        MoveLog log;
        // All three are started before any reply is awaited, so the later refusals arrive while
        // the dialog of the first is still open.
        auto first = apiRequest({{"token", user->token()}}, "/user-courses");
        auto second = apiRequest({{"token", user->token()}}, "/user-courses");
        auto third = apiRequest({{"token", user->token()}}, "/user-courses");
        for (auto* task : {&first, &second, &third})
            QCOMPARE(QCoro::waitFor(*task).messageText(), QStringLiteral("User token not available"));
        // One for the question and one for the expired session, although three requests were
        // refused.
        QCOMPARE(dialogs.size(), 2);
        QCOMPARE(dialogs.at(1).at(1).toString(), QStringLiteral("SessionOutDialog"));
        QVERIFY(user->signedIn()); // nothing happens until "Login" is pressed

        Navigator::instance()->runDialogAction(dialogs.at(1).at(0).toInt());
        QCOMPARE(dismissed.size(), 1);
        QCOMPARE(Navigator::instance()->openDialogs(), 0);
        // The question's id is still known to the test, but its action went with the dialog; if it
        // ran, confirmed would turn true.
        Navigator::instance()->runDialogAction(dialogs.at(0).at(0).toInt()); // a late "Ok" does nothing
        QVERIFY(!confirmed);
        QVERIFY(!user->signedIn());
        QVERIFY(MyApp::instance()->session()->token().isEmpty());
        QVERIFY(!QCoro::waitFor(Preference::getUser()));
        QCOMPARE(log.moves.size(), 1);
        // Unlike the ordinary sign-out, which pops and then replaces, expiry clears the pages and
        // opens the login in a single move.
        QCOMPARE(log.moves[0].operation, Navigator::ClearAndPush);
        QCOMPARE(log.moves[0].screen, QStringLiteral("CommonScreenTypes"));
        QCOMPARE(log.moves[0].properties.value("type").toInt(), int(ScreenTypesEnum::login));

        // The next session that runs out gets its own dialog again.
        QVERIFY(service.injectFault("/user-courses", "expired"));
        // Nobody is signed in any more, so the token is empty. What counts is that the limit of
        // one dialog was lifted when "Login" was pressed.
        QCoro::waitFor(apiRequest({{"token", QString()}}, "/user-courses"));
        QCOMPARE(dialogs.size(), 3);
        QCOMPARE(dialogs.at(2).at(1).toString(), QStringLiteral("SessionOutDialog"));
        // Answers the dialog so that it is not still open when the next test starts.
        Navigator::instance()->runDialogAction(dialogs.at(2).at(0).toInt());
    }

    void countdown()
    {
        // Milliseconds for each step in place of the usual 1000, so a full count takes about 0.4
        // seconds; the usual interval is put back at the end.
        const int tick = 20;
        user->setTickInterval(tick);
        QList<QPair<int, bool>> seen;
        // Notes the state at every change signal, so a skipped, repeated or additional
        // notification makes the lists differ, not just a wrong final state.
        auto connection = connect(user, &UserProvider::changed, this, [&] {
            seen.append({user->resendSecondsLeft(), user->canResend()});
        });
        user->timerStart();
        QTRY_VERIFY(user->canResend());
        QList<QPair<int, bool>> expected;
        // Starting reports 20 at once and 20 ticks bring the count to 0, which makes 21 entries
        // with resending still off. Only the tick after that allows it, giving the 22nd entry, {0,
        // true}.
        for (int left = 20; left >= 0; --left)
            expected.append({left, false});
        expected.append({0, true});
        QCOMPARE(seen, expected);
        QTest::qWait(5 * tick);
        QCOMPARE(seen.size(), expected.size()); // the timer stopped

        // Restarted while counting, the count runs again from 20 on one timer:
        // a second timer would reach 0 in half the time.
        user->timerStart();
        // Lets the count get a few steps down, so that the value 20 read after the restart proves
        // a reset.
        QTest::qWait(5 * tick);
        QElapsedTimer clock;
        clock.start();
        user->timerStart();
        QCOMPARE(user->resendSecondsLeft(), 20);
        QVERIFY(!user->canResend());
        QTRY_VERIFY(user->canResend());
        // 21 ticks of 20 ms are 420 ms. Only the lower bound is checked, because a busy machine
        // may deliver ticks late.
        QVERIFY2(clock.elapsed() >= 21 * tick, qPrintable(QString::number(clock.elapsed())));
        // The lambda writes to the local list by reference, and its context object outlives this
        // function, so the connection must be cut before returning.
        disconnect(connection);
        // recoveryEndToEnd() counts in real seconds and needs this interval.
        user->setTickInterval(1000);
    }

    // For "login" and "otp" the first value is the mobile number; for "change" it is the new
    // password and the second its confirmation. Rows with both values empty fix the order of the
    // checks, since only the first failure is reported.
    void validationMessagesInOrder_data()
    {
        QTest::addColumn<QString>("form"); // login, otp or change
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        QTest::newRow("login, both empty") << "login"
                                           << ""
                                           << ""
                                           << "Please enter valid mobile number";
        QTest::newRow("login, no number") << "login"
                                          << ""
                                          << "pass"
                                          << "Please enter valid mobile number";
        QTest::newRow("login, no password") << "login"
                                            << "98765"
                                            << ""
                                            << "Please enter valid password";
        QTest::newRow("otp, no number") << "otp"
                                        << ""
                                        << ""
                                        << "Please enter valid mobile number";
        QTest::newRow("change, both empty") << "change"
                                            << ""
                                            << ""
                                            << "Please enter valid password";
        QTest::newRow("change, no new") << "change"
                                        << ""
                                        << "abc"
                                        << "Please enter valid password";
        QTest::newRow("change, no confirmation") << "change"
                                                 << "abc"
                                                 << ""
                                                 << "Please confirm new password";
        QTest::newRow("change, different") << "change"
                                           << "abc"
                                           << "abd"
                                           << "Your new password does not match with confirm password";
    }
    // A failed check shows its message for two seconds (or as long as it takes
    // to read it) and sends nothing.
    void validationMessagesInOrder()
    {
        QFETCH(QString, form);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);
        const QString path = form == "login" ? "/login" : form == "otp" ? "/reset-password-otp" : "/reset-password";
        // Counted beforehand because other tests use the same paths; the same count at the end
        // shows that nothing was sent.
        const int before = service.requests(path, 200).size();
        AuthForms* forms = MyApp::instance()->authForms();
        // The user number 1 passed to changePassword() is arbitrary, as the check of the passwords
        // fails before it would be sent.
        const bool sent = form == "login" ? forms->login(first, second)
            : form == "otp"               ? forms->sendOtp(first)
                                          : forms->changePassword(1, first, second);
        QVERIFY(!sent);
        MessageBar* bar = Navigator::instance()->messageBar();
        // Created after the message was raised, so the first change it records should be the
        // message going away.
        QSignalSpy hidden(bar, &MessageBar::changed);
        QCOMPARE(bar->text(), message);
        QCOMPARE(bar->type(), SnackbarType::error);
        // Its two seconds, raised to the time an error needs to be read.
        const int shownMs = bar->durationMs(message, 2, SnackbarType::error, false);
        QVERIFY(shownMs >= MessageBar::kErrorSeconds * 1000);
        // Nothing may change until half a second before the end, and the next line allows two
        // seconds from there. With a duration of 4000 ms the message would have to go between 3500
        // and 5500 ms.
        QVERIFY(!hidden.wait(shownMs - 500));
        QVERIFY(hidden.wait(2000));
        QVERIFY(!bar->showing());
        QCOMPARE(service.requests(path, 200).size(), before);
    }

    void recoveryEndToEnd()
    {
        // An account no other test signs in with, because its password in the service is different
        // once this test has run.
        const QString mobile = "9876543214";
        AuthForms* forms = MyApp::instance()->authForms();
        MoveLog log;

        // The number passes the form's check, so the call returns true; the refusal comes from the
        // service and opens no page.
        QVERIFY(forms->sendOtp("9999999999"));
        waitForOperation();
        QCOMPARE(takeMessages(), QList<Message>{error("This mobile number is not registered.")});
        QCOMPARE(log.moves.size(), 0);

        QVERIFY(forms->sendOtp(mobile));
        waitForOperation();
        QCOMPARE(fieldNames(service.requests("/reset-password-otp", 1).at(0).toObject()),
                 QStringList({"mobile=" + mobile, "app_signature="}));
        QCOMPARE(takeMessages(), QList<Message>{info("OTP sent to your registered mobile number.")});
        QCOMPARE(log.moves.size(), 1);
        QCOMPARE(log.moves[0].operation, Navigator::Push);
        QCOMPARE(log.moves[0].screen, QStringLiteral("ScreenTypeVerifyOTP"));
        QCOMPARE(log.moves[0].properties.value("mobile").toString(), mobile);

        // "Resend": only the number goes out, the page stays, the count restarts.
        user->timerStart();
        // Just over one tick of 1000 ms, so the count has gone from 20 to 19 and the reset by
        // resendOtp() can be seen.
        QTest::qWait(1100);
        QCOMPARE(user->resendSecondsLeft(), 19);
        forms->resendOtp(mobile);
        // Read before the event loop runs, so the count restarts with the press and not with the
        // service's reply.
        QCOMPARE(user->resendSecondsLeft(), 20);
        waitForOperation();
        // The first request also carried app_signature; a resend must not.
        QCOMPARE(fieldNames(service.requests("/reset-password-otp", 1).at(0).toObject()),
                 QStringList({"mobile=" + mobile}));
        QCOMPARE(takeMessages(), QList<Message>{info("OTP sent to your registered mobile number.")});
        QCOMPARE(log.moves.size(), 1);
        // Fetched from the service only after the resend, so it is the code that is valid now.
        const QString code = service.resetCode(mobile);
        QCOMPARE(code.size(), 6);

        // Picks a code certain to be wrong: 000000, or 111111 should the real one happen to be
        // 000000.
        forms->verifyOtp(mobile, code == "000000" ? "111111" : "000000");
        waitForOperation();
        QCOMPARE(takeMessages(), QList<Message>{error("The OTP is incorrect.")});
        QCOMPARE(log.moves.size(), 1);

        forms->verifyOtp(mobile, code);
        waitForOperation();
        QCOMPARE(takeMessages(), QList<Message>{info("OTP verified.")});
        QCOMPARE(log.moves.size(), 2);
        QCOMPARE(log.moves[1].operation, Navigator::Replace);
        QCOMPARE(log.moves[1].screen, QStringLiteral("ChangePassword"));
        QCOMPARE(log.moves[1].properties.value("mobile").toString(), mobile);
        // toLongLong() gives 0 for a missing or unreadable property, so the check for a positive
        // number also proves that the page was given one. The same number identifies the account
        // in the password change.
        const qint64 userId = log.moves[1].properties.value("userId").toLongLong();
        QVERIFY(userId > 0);

        QVERIFY(forms->changePassword(userId, "new pass.1", "new pass.1"));
        waitForOperation();
        QCOMPARE(fieldNames(service.requests("/reset-password", 1).at(0).toObject()),
                 QStringList(
                     {"user_id=" + QString::number(userId), "new_password=new pass.1", "confirm_password=new pass.1"}));
        // Only the kind of the message is checked here, not its wording.
        QCOMPARE(takeMessages().value(0).second, SnackbarType::info);
        QCOMPARE(log.moves.size(), 3);
        QCOMPARE(log.moves[2].operation, Navigator::PopToFirst);

        // Signing in with the new password is the proof that the service really stored it.
        QVERIFY(forms->login(mobile, "new pass.1"));
        waitForOperation();
        QVERIFY(user->signedIn());
        QCOMPARE(user->currentUser()->mobile, mobile);
        user->setTickInterval(1000);
    }

    // Replies that say "done" but carry no usable record are reported, not
    // swallowed, and change nothing.
    void unusableSuccessReplies_data()
    {
        // The bodies all claim success and each fails in one way: a member left out, no data at
        // all, an empty array in place of an object, or a user number sent as the text "5", which
        // is not converted.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("sign-in without a token")
            << "login"
            << QByteArray(R"({"status":true,"data":{"id":1,"role_id":2,"name":"A","email":"e","mobile":"m"}})");
        QTest::newRow("sign-in without data") << "login" << QByteArray(R"({"status":true,"message":"ok"})");
        QTest::newRow("code check without user number") << "verify" << QByteArray(R"({"status":true,"data":[]})");
        QTest::newRow("code check, user number as text")
            << "verify" << QByteArray(R"({"status":true,"data":{"user_id":"5"}})");
    }
    void unusableSuccessReplies()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, body);
        CannedServer server(200, body);
        // Requests now go to the fixed reply, while the client key stays that of the real service.
        configure(server.baseUrl(), service.clientKey());
        MoveLog log;
        if (operation == "login")
            QCoro::waitFor(user->login({{"mobile", "1"}, {"password", "p"}, {"device_id", {}}}));
        else
            QCoro::waitFor(user->verifyOTP({{"mobile", "1"}, {"otp", "123456"}}, "1"));
        // Switched back before the first check, since a failing check returns at once and would
        // leave the following tests talking to the canned server.
        configure(service);
        QCOMPARE(takeMessages(), QList<Message>{error("Something went wrong.")});
        // A reply that cannot be used must still end the operation, or the status would stay at
        // loading.
        QCOMPARE(user->status(), Status::loaded);
        QCOMPARE(log.moves.size(), 0);
        QVERIFY(!user->signedIn());
        QVERIFY(!QCoro::waitFor(Preference::getUser()));
    }
};

// Runs the tests under a QCoreApplication, so they need no display; the screens are never built
// and appear only as the moves and dialogs asked for.
QTEST_GUILESS_MAIN(UserTest)
#include "tst_user.moc"

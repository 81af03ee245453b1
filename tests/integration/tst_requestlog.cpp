// The log file as a run writes it against a real qor-service, with the request
// layer's debug lines switched off: a sign-in, a password recovery and a
// token request leave their masked request lines and nothing secret, no reply
// body; a load that fails with "Something went wrong." offers the copy, and the
// copied text holds no secret either.
#include "authtesting.h"
#include "core/logfile.h"
#include "core/paths.h"
#include "courses/libraryprovider.h"
#include "kit/debuginfo.h"
#include "session/authforms.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

using namespace authtesting;

// Drives sign-in, password recovery and a course load through the app's own forms and providers,
// then searches what reached the disk and the clipboard. initTestCase() sets the root folder
// before the log is installed in paths::appData(), the folder logText() reads. The tests build on
// each other in the order written: the first leaves the teacher signed in and the one-time code in
// `code`, and the second needs both.
class RequestLogTest : public QObject
{
    Q_OBJECT

    QTemporaryDir root;
    // The accounts used below come from the demo seed; the second switch is for injectFault().
    QorService service{{"--seed", "demo", "--enable-faults"}};
    // Taken from MyApp in initTestCase() and not deleted here.
    UserProvider* user = nullptr;
    QString code; // the recovery's one-time code

    // Joins the previous file and the current one, in that order. A file that cannot be opened
    // adds nothing, so a missing previous file is no failure.
    QString logText() const
    {
        QString text;
        for (const QString& name : {LogFile::previousFileName(), LogFile::fileName()}) {
            QFile file(QDir(paths::appData()).filePath(name));
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll());
        }
        return text;
    }

    // A timeout here records the failure but returns only from this helper, not from the test that
    // called it.
    void waitForOperation() { QTRY_COMPARE(user->status(), Status::loaded); }

private slots:
    void initTestCase()
    {
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        paths::setRoot(root.path());
        configure(service);
        // As the program starts it.
        LogFile::install(paths::appData(), {service.clientKey()});
        // Switches off the debug level alone; the request lines looked for below are written at a
        // higher level and still arrive.
        QLoggingCategory::setFilterRules("qor.api.debug=false");
        Navigator::instance()->attach();
        user = MyApp::instance()->provider<UserProvider>();
    }
    // Comes while the log's folder still exists: `root` removes it only when the test object is
    // destroyed.
    void cleanupTestCase() { LogFile::uninstall(); }

    void requestLinesAreMaskedAndSecretsStayOut()
    {
        AuthForms* forms = MyApp::instance()->authForms();
        const QString teacher = "9876543211";
        QVERIFY(forms->login(teacher, "teacher123"));
        waitForOperation();
        QVERIFY(user->signedIn());
        const QString token = user->token();
        // An empty token would be "found" in any text and fail the search below for the wrong
        // reason.
        QVERIFY(!token.isEmpty());

        // A second account, so the recovery does not touch the password the teacher signed in
        // with.
        const QString student = "9876543213";
        QSignalSpy moves(Navigator::instance(), &Navigator::navigate);
        QVERIFY(forms->sendOtp(student));
        waitForOperation();
        code = service.resetCode(student);
        QCOMPARE(code.size(), 6);
        forms->verifyOtp(student, code);
        waitForOperation();
        QVERIFY(!moves.isEmpty());
        // The third argument of the newest navigation carries the user's id. A missing key gives
        // 0, which the next check rejects.
        const qint64 userId = moves.last().at(2).toMap().value("userId").toLongLong();
        QVERIFY(userId > 0);
        QVERIFY(forms->changePassword(userId, "secret.pass 1", "secret.pass 1"));
        waitForOperation();

        LibraryProvider* library = MyApp::instance()->provider<LibraryProvider>();
        QCoro::waitFor(library->getUserCoursesTask());
        QVERIFY(library->hasCourses());
        takeMessages();

        const QString file = logText();
        // The new password is searched for by its part before the space, so it is found however
        // the space is encoded.
        for (const QString& secret : {QStringLiteral("teacher123"), code, QStringLiteral("secret.pass"), token,
                                      service.clientKey(), teacher, student})
            QVERIFY2(!file.contains(secret), qPrintable("a secret or a mobile number reached the log file:\n" + file));
        const QString base = service.baseUrl();
        // The match runs from the level letter to the line break, so nothing may follow
        // "device_id: " or "app_signature: ", and a parameter added at the end fails here. These
        // lines also keep an empty log from passing as free of secrets.
        for (const QString& line : {"URL  =  " + base + "/login  REQUEST  =  mobile: ***, password: ***, device_id: ",
                                    "URL  =  " + base + "/reset-password-otp  REQUEST  =  mobile: ***, app_signature: ",
                                    "URL  =  " + base + "/verify-otp  REQUEST  =  mobile: ***, otp: ***",
                                    "URL  =  " + base + "/reset-password  REQUEST  =  user_id: "
                                        + QString::number(userId) + ", new_password: ***, confirm_password: ***",
                                    "URL  =  " + base + "/user-courses  REQUEST  =  payment_mode: , token: ***"})
            QVERIFY2(file.contains(" I qor.api: " + line + "\n"), qPrintable(line + "\nnot in:\n" + file));
        // Replies stay out of the file: not the envelope, not the user's record.
        for (const char* reply : {"RESPONSE", "\"status\"", "\"role_id\""})
            QVERIFY2(!file.contains(reply), qPrintable(file));
    }

    void failedLoadOffersTheCopyWithoutSecrets()
    {
        QVERIFY(user->signedIn()); // from the sign-in above
        QVERIFY(service.injectFault("/user-courses", "http-500"));
        QCoro::waitFor(MyApp::instance()->provider<LibraryProvider>()->getUserCoursesTask());

        MessageBar* bar = Navigator::instance()->messageBar();
        QCOMPARE(bar->text(), QStringLiteral("Something went wrong."));
        QCOMPARE(bar->actionLabel(), QStringLiteral("Copy debug info"));
        // Runs the action directly, without a window or a click.
        bar->runAction();
        QCOMPARE(takeMessages(), QList<Message>{info("Debug info copied.")});

        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY(copied.startsWith("Version: "));
        // Keeps what follows the log heading. Without that heading the result is a single empty
        // line, which the size check stops before the index size() - 2 is used.
        const QStringList log = copied.section(QRegularExpression("\nLog \\(last \\d+ lines\\):\n"), 1).split('\n');
        QVERIFY2(log.size() >= 2, qPrintable(copied));
        // The failure, and the request it answered just before it.
        QVERIFY2(log.last().endsWith(" I qor.api: FAILED  =  HTTP 500"), qPrintable(copied));
        QVERIFY2(log.at(log.size() - 2).endsWith("/user-courses  REQUEST  =  payment_mode: , token: ***"),
                 qPrintable(copied));
        // `code` was set by the first test; if it were empty, contains() would be true and this
        // check would fail. The mobile numbers are not searched for here.
        for (const QString& secret :
             {QStringLiteral("teacher123"), code, QStringLiteral("secret.pass"), user->token(), service.clientKey()})
            QVERIFY2(!copied.contains(secret), qPrintable(copied));
    }
};

// Creates a GUI application, which the clipboard needs.
QTEST_MAIN(RequestLogTest)
#include "tst_requestlog.moc"

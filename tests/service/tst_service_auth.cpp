// Sign-in, the client key, session tokens and the password-reset exchange.
#include "servicetest.h"

#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

using namespace servicetest;

// Checks sign-in, token and password-reset behaviour by sending HTTP requests to running services
// and comparing the replies. Qt Test runs the private slots in declaration order, and a slot with
// a `_data` partner once per row of that partner's table. Two services live as long as the test
// object, so used-up code requests and changed passwords carry over from one slot to the next;
// tests therefore keep to separate mobile numbers where counts or passwords matter. Tests that
// need other limits or lifetimes start a service of their own.
class ServiceAuthTest : public QObject
{
    Q_OBJECT

    QorService service{{"--seed", "demo"}};
    // Small limits over a window far longer than the test, so no attempt leaves it meanwhile.
    // Three sign-ins of a number are answered at once; from the fourth they are paced (the
    // pace itself is tested in tst_service_signins).
    QorService limited{{"--seed", "demo", "--otp-limit", "2/600", "--login-limit", "3/600"}};

    // Any number that is neither the teacher's nor the staff member's gets the student password,
    // even one without an account. The row for unknown numbers relies on this: its "right" step
    // sends a password that is valid for students and must still be refused.
    static std::string passwordOf(const std::string& mobile)
    {
        return mobile == teacher ? teacherPassword : mobile == staff ? staffPassword : studentPassword;
    }

    // Carries out "ACTION EXPECTED [MOBILE]": ACTION is code, wrong or right (password);
    // EXPECTED is sent, refused, limited or signed-in.
    static void attempt(Api& api, const QString& step, const std::string& mobile, const QString& limitMessage)
    {
        // A third word replaces the row's number for this step only: "code sent 9876543215" asks a
        // code for 9876543215, whatever `mobile` holds.
        const QStringList words = step.split(' ');
        const std::string number = words.size() > 2 ? words[2].toStdString() : mobile;
        const QString action = words[0], expected = words[1];
        // Every action other than "code" is a sign-in. Only "right" sends the real password; any
        // other word sends "guess-" followed by the number.
        const Response reply = action == "code"
            ? api.post("/reset-password-otp", {field("mobile", number), field("app_signature", "")})
            : api.post("/login",
                       {field("mobile", number),
                        field("password", action == "right" ? passwordOf(number) : "guess-" + number),
                        field("device_id", "")});
        // A failed check macro returns from this function only, not from the test that called it.
        // Callers must look at QTest::currentTestFailed() before the next step. Refusals too
        // arrive with HTTP 200; the outcome is in the status of the body.
        QCOMPARE(reply.http, 200);
        // The status must be true exactly for "sent" and "signed-in", so "refused", "limited" or a
        // mistyped expectation demands a false one.
        QVERIFY2(reply.status() == (expected == "sent" || expected == "signed-in"),
                 qPrintable(step + ": " + reply.message()));
        // Limited and refused replies both have a false status, so only the exact message tells
        // them apart. "sent" needs nothing beyond the status.
        if (expected == "limited")
            QCOMPARE(reply.message(), limitMessage);
        else if (expected == "refused")
            QCOMPARE(reply.message(), QStringLiteral("Invalid mobile number or password."));
        else if (expected == "signed-in")
            QVERIFY(!reply.object().value("token").toString().isEmpty());
    }

private slots:
    // The services are members, started before any slot runs, so a failed start can only be
    // reported here. When initTestCase fails, Qt Test skips the remaining test functions, which
    // spares them misleading failures.
    void initTestCase()
    {
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        QVERIFY2(limited.isRunning(), qPrintable(limited.error()));
    }

    // An empty header value means that no Authorization header is sent at all. The last two rows
    // stay close to the real key, one with a word in front and one short of its last character, so
    // a comparison that accepts a part of the key or a prefix would fail here.
    void clientKeyIsRequired_data()
    {
        QTest::addColumn<QString>("header");
        QTest::newRow("missing") << QString();
        QTest::newRow("wrong") << QStringLiteral("not-the-key");
        QTest::newRow("with a scheme word") << QStringLiteral("Bearer ") + service.clientKey();
        QTest::newRow("truncated") << service.clientKey().chopped(1);
    }
    void clientKeyIsRequired()
    {
        QFETCH(QString, header);
        Api api(service);
        httplib::Headers headers;
        if (!header.isEmpty())
            headers.emplace("Authorization", header.toStdString());
        // The request goes through the underlying client with its full path, so that the test
        // alone decides on the Authorization header. Number and password are correct, which leaves
        // the key as the reason for the 401.
        const Response reply = Api::wrap(api.client().Post(
            "/backend/api/v1/login", headers,
            Fields{field("mobile", student), field("password", studentPassword), field("device_id", "")}));
        QCOMPARE(reply.http, 401);
        QVERIFY(!reply.status());
    }

    void signInAnswersTheUserRecord_data()
    {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("role");
        QTest::newRow("student") << QString::fromStdString(student) << QString::fromStdString(studentPassword) << 2;
        QTest::newRow("teacher") << QString::fromStdString(teacher) << QString::fromStdString(teacherPassword) << 4;
        QTest::newRow("role 3") << QString::fromStdString(staff) << QString::fromStdString(staffPassword) << 3;
    }
    void signInAnswersTheUserRecord()
    {
        QFETCH(QString, mobile);
        QFETCH(QString, password);
        QFETCH(int, role);
        Api api(service);
        const Response reply = api.post(
            "/login",
            {field("mobile", mobile.toStdString()), field("password", password.toStdString()), field("device_id", "")});
        QCOMPARE(reply.http, 200);
        QVERIFY2(reply.status(), qPrintable(reply.message()));
        const QJsonObject user = reply.object();
        // Qt's JSON classes report every number as a double, so this rejects an id sent as a
        // string. The same holds for the role below: toInt() gives 0 for anything but a number,
        // and 0 is no expected role.
        QVERIFY(user.value("id").isDouble());
        QCOMPARE(user.value("role_id").toInt(), role);
        QVERIFY(!user.value("name").toString().isEmpty());
        QVERIFY(user.value("email").isString());
        QCOMPARE(user.value("mobile").toString(), mobile);
        // Only the presence of the key is required here; a null value passes.
        QVERIFY(user.contains("father_name"));
        // The anchors make this a check of the whole token: exactly 64 lowercase hexadecimal
        // digits, nothing before or after.
        QVERIFY(QRegularExpression("^[0-9a-f]{64}$").match(user.value("token").toString()).hasMatch());
        // The profile picture is fetchable without key or token.
        const auto photo = api.fetch(user.value("photo").toString());
        QVERIFY(photo && photo->status == 200);
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the body begins with these three bytes.
        QVERIFY(photo->body.rfind("\xFF\xD8\xFF", 0) == 0);
    }

    // The last row closes the quote and adds a condition that is always true. If the number were
    // pasted into the query text, it could match an account; treated as a plain value, it matches
    // none.
    void signInRefusals_data()
    {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << QString::fromStdString(student) << "student124";
        QTest::newRow("unknown number") << "9000000000"
                                        << "student123";
        QTest::newRow("empty password") << QString::fromStdString(student) << "";
        QTest::newRow("empty mobile") << ""
                                      << "student123";
        QTest::newRow("SQL in the number") << "9876543210' OR '1'='1"
                                           << "x";
    }
    void signInRefusals()
    {
        QFETCH(QString, mobile);
        QFETCH(QString, password);
        Api api(service);
        const Response reply = api.post(
            "/login",
            {field("mobile", mobile.toStdString()), field("password", password.toStdString()), field("device_id", "")});
        QCOMPARE(reply.http, 200);
        QVERIFY(!reply.status());
        QVERIFY(!reply.message().isEmpty());
        QVERIFY(reply.data().isNull());
    }

    // The empty third element is the file name. A part without one is a text field, and stating a
    // content type for it must not turn it into a file or add the type to its value.
    void textFieldsMayCarryATextType()
    {
        Api api(service);
        const Response reply = api.post("/login",
                                        {{"mobile", student, "", "text/plain; charset=utf-8"},
                                         {"password", studentPassword, "", "text/plain"},
                                         field("device_id", "")});
        QVERIFY2(reply.status(), qPrintable(reply.message()));
    }

    void eachSignInIssuesItsOwnToken()
    {
        Api api(service);
        // Both sign-ins finish before either token is used, so the loop below also shows that the
        // second sign-in leaves the first session open.
        const std::string first = api.login(student, studentPassword), second = api.login(student, studentPassword);
        QVERIFY(!first.empty());
        QVERIFY(first != second);
        for (const std::string& token : {first, second})
            QVERIFY(api.post("/user-courses", {field("payment_mode", ""), field("token", token)}).status());
    }

    void unknownTokensEndTheSession_data()
    {
        QTest::addColumn<QString>("token");
        QTest::newRow("empty") << QString();
        // This token has the length and alphabet of a real one, so it cannot be turned down for
        // its form and has to fail because no session has it.
        QTest::newRow("made up") << QString(64, QLatin1Char('a'));
        QTest::newRow("SQL") << QStringLiteral("' OR 1=1 --");
    }
    void unknownTokensEndTheSession()
    {
        QFETCH(QString, token);
        Api api(service);
        for (const std::string path : {"/banners", "/user-courses", "/exam-list", "/doubts-list", "/get-all-chat"}) {
            const Response reply = api.post(path, {field("token", token.toStdString()), field("type", "live")});
            QCOMPARE(reply.http, 200);
            QVERIFY(!reply.status());
            QCOMPARE(reply.message(), QStringLiteral("User token not available"));
        }
    }

    void tokensExpireAfterTheirLifetime()
    {
        QorService shortLived({"--seed", "demo", "--token-ttl", "2"});
        QVERIFY2(shortLived.isRunning(), qPrintable(shortLived.error()));
        Api api(shortLived);
        const std::string token = api.login(student, studentPassword);
        QVERIFY(api.post("/banners", {field("token", token)}).status());
        // The wait starts after the last successful call, so its 2.5 seconds outlast the lifetime
        // of 2 whether that is counted from the sign-in or from the latest use.
        QThread::msleep(2500);
        const Response reply = api.post("/banners", {field("token", token)});
        QVERIFY(!reply.status());
        QCOMPARE(reply.message(), QStringLiteral("User token not available"));
    }

    void secretsAreNotStoredInTheClear()
    {
        Api api(service);
        const std::string token = api.login(teacher, teacherPassword);
        QVERIFY(!token.empty());
        QByteArray stored;
        // With write-ahead logging, SQLite may keep recent changes in the -wal file only, so the
        // token just issued might be missing from the main file. A file that cannot be opened is
        // skipped.
        for (const char* name : {"qor-service.db", "qor-service.db-wal"}) {
            QFile file(service.dataDir() + "/" + name);
            if (file.open(QIODevice::ReadOnly))
                stored += file.readAll();
        }
        // Without this, the searches below would pass on empty data if neither file could be read.
        QVERIFY(stored.size() > 0);
        QVERIFY(!stored.contains(QByteArray::fromStdString(token)));
        QVERIFY(!stored.contains(QByteArray::fromStdString(teacherPassword)));
        QVERIFY(!service.log().contains(QString::fromStdString(token)));
        QVERIFY(!service.log().contains(QString::fromStdString(teacherPassword)));
    }

    // Walks through the exchange in its required order: ask for a code, verify it, then set the
    // password with the user id that the verification returned. The old token is taken first so
    // that its end can be checked afterwards. On `service` this number keeps the new password, so
    // passwordOf() no longer holds for it there.
    void passwordResetEndToEnd()
    {
        const std::string mobile = "9876543214"; // a classmate, so other tests keep their passwords
        Api api(service);
        const std::string oldToken = api.login(mobile, studentPassword);
        QVERIFY(!oldToken.empty());

        Response reply = api.post("/reset-password-otp", {field("mobile", mobile), field("app_signature", "")});
        QVERIFY2(reply.status(), qPrintable(reply.message()));
        const QString code = service.resetCode(QString::fromStdString(mobile));
        QVERIFY(QRegularExpression("^\\d{6}$").match(code).hasMatch());

        // Picks a code sure to differ from the real one: 000000 normally, 000001 if the real code
        // happens to be 000000. This single wrong try must not use up the code, because the next
        // request verifies it.
        const std::string wrong = code == "000000" ? "000001" : "000000";
        reply = api.post("/verify-otp", {field("mobile", mobile), field("otp", wrong)});
        QVERIFY(!reply.status());
        reply = api.post("/verify-otp", {field("mobile", mobile), field("otp", code.toStdString())});
        QVERIFY2(reply.status(), qPrintable(reply.message()));
        // A missing or non-numeric user_id becomes -1 and fails the check below.
        const int userId = reply.object().value("user_id").toInt(-1);
        QVERIFY(userId > 0);
        // A spent code does not work twice.
        QVERIFY(!api.post("/verify-otp", {field("mobile", mobile), field("otp", code.toStdString())}).status());

        const std::string id = std::to_string(userId);
        // The two passwords differ in their last digit. This refusal must leave the verification
        // usable, since the next request succeeds without a new code.
        reply = api.post(
            "/reset-password",
            {field("user_id", id), field("new_password", "fresh pass.1"), field("confirm_password", "fresh pass.2")});
        QVERIFY(!reply.status());
        reply = api.post(
            "/reset-password",
            {field("user_id", id), field("new_password", "fresh pass.1"), field("confirm_password", "fresh pass.1")});
        QVERIFY2(reply.status(), qPrintable(reply.message()));

        // login() gives an empty token when the sign-in fails, so this line expects the old
        // password to be refused and the next one expects the new password to work.
        QVERIFY(api.login(mobile, studentPassword).empty());
        QVERIFY(!api.login(mobile, "fresh pass.1").empty());
        // Sessions opened with the old password are over.
        QCOMPARE(api.post("/banners", {field("token", oldToken)}).message(),
                 QStringLiteral("User token not available"));
        // One verified code buys one change.
        QVERIFY(
            !api.post("/reset-password",
                      {field("user_id", id), field("new_password", "again123"), field("confirm_password", "again123")})
                 .status());

        // The change survives a restart.
        QVERIFY(service.restart());
        Api again(service);
        QVERIFY(!again.login(mobile, "fresh pass.1").empty());
    }

    // No code is asked for or verified before the change. A refusal in the reply would not show
    // that the stored password stayed as it was, so both passwords are tried on the student's
    // account as well.
    void passwordChangeNeedsAVerifiedCode()
    {
        Api api(service);
        const Response reply = api.post(
            "/reset-password",
            {field("user_id", "1"), field("new_password", "hijacked1"), field("confirm_password", "hijacked1")});
        QVERIFY(!reply.status());
        QVERIFY(api.login(student, "hijacked1").empty());
        QVERIFY(!api.login(student, studentPassword).empty());
    }

    void wrongCodesRunOutTheCode()
    {
        const std::string mobile = "9876543215";
        Api api(service);
        QVERIFY(api.post("/reset-password-otp", {field("mobile", mobile)}).status());
        const std::string code = service.resetCode(QString::fromStdString(mobile)).toStdString();
        const std::string wrong = code == "111111" ? "222222" : "111111";
        // Five wrong tries use up the code, so the sixth request is refused although it carries
        // the right one. Its message must point to a new OTP.
        for (int attempt = 0; attempt < 5; ++attempt)
            QVERIFY(!api.post("/verify-otp", {field("mobile", mobile), field("otp", wrong)}).status());
        const Response reply = api.post("/verify-otp", {field("mobile", mobile), field("otp", code)});
        QVERIFY(!reply.status());
        QVERIFY(reply.message().contains("new OTP"));
        // A new code starts over.
        QVERIFY(api.post("/reset-password-otp", {field("mobile", mobile)}).status());
        // The code has to be read again, because the one held in `code` is used up.
        const std::string fresh = service.resetCode(QString::fromStdString(mobile)).toStdString();
        QVERIFY(api.post("/verify-otp", {field("mobile", mobile), field("otp", fresh)}).status());
    }

    // Each row lists steps for attempt(), run against `limited`, which allows 2 codes in 600
    // seconds. Counts outlast a row, so no two rows may share a number, including the one named
    // inside a step. A new row needs a number of its own.
    void attemptLimits_data()
    {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QStringList>("steps");
        const QStringList threeWrong(3, "wrong refused");
        QTest::newRow("codes up to the limit") << "9876543210" << QStringList{"code sent", "code sent", "code limited"};
        // Five wrong passwords go beyond the sign-in limit of 3, yet each is answered as refused,
        // not limited, and the sixth attempt with the right password still signs in.
        QTest::newRow("wrong passwords never lock the right one out")
            << "9876543211" << threeWrong + QStringList{"wrong refused", "wrong refused", "right signed-in"};
        QTest::newRow("the right password forgives the wrong ones")
            << "9876543212"
            << QStringList{"wrong refused", "wrong refused", "right signed-in"} + threeWrong
                + QStringList{"right signed-in"};
        QTest::newRow("unknown numbers are refused like wrong passwords")
            << "9000000000" << threeWrong + QStringList{"wrong refused", "right refused"};
        // Four sign-ins come first. If they counted as code requests, the limit of 2 would be
        // passed already; instead two codes are still sent and only the third request is limited.
        QTest::newRow("codes and sign-ins are counted apart")
            << "9876543213" << threeWrong + QStringList{"right signed-in", "code sent", "code sent", "code limited"};
        // Once 9876543214 has used up its two codes, 9876543215 still gets one and can sign in.
        QTest::newRow("each number counts alone") << "9876543214"
                                                  << threeWrong
                + QStringList{"code sent", "code sent", "code limited", "code sent 9876543215",
                              "right signed-in 9876543215"};
    }
    void attemptLimits()
    {
        QFETCH(QString, mobile);
        QFETCH(QStringList, steps);
        Api api(limited);
        for (const QString& step : steps) {
            // The window of 600 seconds is announced as 10 minutes.
            attempt(api, step, mobile.toStdString(),
                    QStringLiteral("Too many attempts. Please try again in 10 minutes."));
            if (QTest::currentTestFailed())
                return;
        }
    }

    void codeLimitEndsWithItsWindow()
    {
        // One code is allowed per 2 seconds. The limit message still says 1 minute, so a wait of a
        // few seconds is rounded up rather than shown as 0.
        QorService shortWindow({"--seed", "demo", "--otp-limit", "1/2"});
        QVERIFY2(shortWindow.isRunning(), qPrintable(shortWindow.error()));
        Api api(shortWindow);
        const QString oneMinute = QStringLiteral("Too many attempts. Please try again in 1 minute.");
        for (const char* step : {"code sent", "code limited"}) {
            attempt(api, step, student, oneMinute);
            if (QTest::currentTestFailed())
                return;
        }
        // Two seconds after the last counted request, it has left the window.
        QThread::msleep(2500);
        attempt(api, "code sent", student, oneMinute);
    }

    // `service` is started without limit options, so this pins the defaults: five codes are sent
    // and the sixth request is limited. The count holds only while no other test asks `service`
    // for a code for the staff number.
    void defaultCodeLimit()
    {
        Api api(service);
        for (int i = 0; i < 5 && !QTest::currentTestFailed(); ++i)
            attempt(api, "code sent", staff, {});
        attempt(api, "code limited", staff, QStringLiteral("Too many attempts. Please try again in 15 minutes."));
    }

    // The field lists alternate names and values. The row "verify never asked" needs a number for
    // which no test requests a code on `service`. In the last row the two passwords agree, so a
    // mismatch cannot be what causes the refusal.
    void resetRefusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("code for an unknown number") << "/reset-password-otp" << QStringList{"mobile", "9000000001"};
        QTest::newRow("code without a number") << "/reset-password-otp" << QStringList{"mobile", ""};
        QTest::newRow("verify without a code") << "/verify-otp" << QStringList{"mobile", "9876543210", "otp", ""};
        QTest::newRow("verify never asked") << "/verify-otp" << QStringList{"mobile", "9876543211", "otp", "123456"};
        QTest::newRow("user id not a number")
            << "/reset-password"
            << QStringList{"user_id", "one", "new_password", "abcdef", "confirm_password", "abcdef"};
    }
    void resetRefusals()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, fields);
        Api api(service);
        const Response reply = api.post(path.toStdString(), fieldsFrom(fields));
        QCOMPARE(reply.http, 200);
        QVERIFY(!reply.status());
        QVERIFY(!reply.message().isEmpty());
    }
};

// Runs the tests on a QCoreApplication, without a display. The .moc include below is needed
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ServiceAuthTest)
#include "tst_service_auth.moc"

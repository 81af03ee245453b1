// The session token in the desktop's secret store, against a real one:
// gnome-keyring on a private session bus of the test's own, signed into
// through a real qor-service. The program itself runs as a second process
// against that keyring, against a bus without a secret service and without any
// session bus, and restores what the first run stored.
#include "authtesting.h"
#include "core/paths.h"
#include "core/settings.h"
#include "session/preference.h"
#include "session/tokenstore.h"
#include "support/secretservice.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QSignalSpy>

#include <sys/stat.h>

using namespace authtesting;
using namespace std::chrono_literals;

namespace {

const QString kKeptInFile = QStringLiteral("The secret store is not available (");
const QString kKeptInFileEnd = QStringLiteral("); the session token is kept in the settings file.");

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

unsigned modeOf(const QString& path)
{
    struct stat file
    {};
    return stat(QFile::encodeName(path).constData(), &file) == 0 ? file.st_mode & 0777 : 0;
}

// "@userlogin" as the settings file holds it.
UserRes storedRecord()
{
    const QString text = settings::open()->value("preferences/@userlogin").toString();
    return UserRes::fromJson(QJsonDocument::fromJson(text.toUtf8()).object());
}

// The warnings of the stored preferences while it lives.
class Warnings
{
public:
    Warnings()
    {
        s_lines = &lines;
        s_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type == QtWarningMsg && QLatin1String(context.category) == QLatin1String("qor.preference"))
                s_lines->append(text);
            s_previous(type, context, text);
        });
    }
    ~Warnings()
    {
        qInstallMessageHandler(s_previous);
        s_lines = nullptr;
    }
    QStringList keptInFile() const
    {
        QStringList out;
        for (const QString& line : lines) {
            if (line.startsWith(kKeptInFile) && line.endsWith(kKeptInFileEnd))
                out << line;
        }
        return out;
    }
    QStringList lines;

private:
    static inline QStringList* s_lines = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
};

Form signInForm(const QString& mobile, const QString& password)
{
    return {{"mobile", mobile}, {"password", password}, {"device_id", QVariant()}};
}

} // namespace

class TokenStoreTest : public QObject
{
    Q_OBJECT

public:
    TokenStoreTest(SecretService& secrets, SecretService& bareBus) : m_secrets(secrets), m_bareBus(bareBus) {}

private:
    SecretService& m_secrets;
    SecretService& m_bareBus;
    QTemporaryDir m_root;
    QorService m_service{{"--seed", "demo", "--enable-faults"}};
    UserProvider* m_user = nullptr;

    bool signIn(const QString& mobile, const QString& password)
    {
        return wait(m_user->login(signInForm(mobile, password)), 90000) && m_user->signedIn();
    }

    // A user record as the service issues it at sign-in, with a new token.
    QJsonObject issuedRecord(const QString& mobile, const QString& password)
    {
        const ApiResponse reply = result(apiRequest(signInForm(mobile, password), "/login", false));
        return reply.data.toObject();
    }

    // Whether the dashboard of some run asked the service for its banners with this token.
    bool bannersAskedWith(const QString& token)
    {
        for (const QJsonValue& request : m_service.requests("/banners")) {
            for (const QJsonValue& field : request.toObject().value("fields").toArray()) {
                if (field.toObject().value("name") == "token" && field.toObject().value("value") == token)
                    return true;
            }
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!m_secrets.address().isEmpty() && m_secrets.error().isEmpty(), qPrintable(m_secrets.error()));
        QVERIFY2(!m_bareBus.address().isEmpty() && m_bareBus.error().isEmpty(), qPrintable(m_bareBus.error()));
        QVERIFY2(m_service.isRunning(), qPrintable(m_service.error()));
        paths::setRoot(m_root.filePath("a"));
        configure(m_service);
        Navigator::instance()->attach();
        m_user = MyApp::instance()->provider<UserProvider>();
        // A keyring answers in milliseconds; a loaded machine may take longer,
        // and only the tests of a silent store want it given up on early.
        tokenstore::setTimeout(60s);
    }

    void init()
    {
        takeMessages();
        m_user->clearUser();
        QVERIFY(wait(Preference::logout()));
    }

    void cleanup()
    {
        m_secrets.resume();
        tokenstore::setTimeout(60s);
        paths::setRoot(m_root.filePath("a"));
    }

    void signInKeepsTheTokenInTheStoreOnly()
    {
        Warnings warnings;
        QVERIFY(signIn("9876543210", "student123"));
        const QString token = m_user->token();
        QVERIFY(!token.isEmpty());

        const QByteArray file = bytesOf(paths::settingsFile());
        QVERIFY(file.contains("userlogin"));
        QVERIFY2(!file.contains(token.toUtf8()), file.constData());
        QCOMPARE(modeOf(paths::settingsFile()), 0600u);
        // The other seven members as the service sent them; the token member
        // stays, empty, so the record reads as a user record.
        UserRes stored = storedRecord();
        QCOMPARE(stored.token, QString());
        stored.token = token;
        QCOMPARE(stored.toJsonText(), m_user->currentUser()->toJsonText());
        QCOMPARE(m_secrets.lookup(Preference::tokenKey()), std::optional<QString>(token));

        // Read back as the next start would: the whole record, token included.
        const std::optional<UserRes> back = result(Preference::getUser());
        QVERIFY(back);
        QCOMPARE(back->toJsonText(), m_user->currentUser()->toJsonText());
        Session otherSession;
        UserProvider other(&otherSession);
        QVERIFY(result(other.checkForUser()));
        QCOMPARE(other.currentUser()->toJsonText(), m_user->currentUser()->toJsonText());
        QCOMPARE(otherSession.token(), token);
        QCOMPARE(warnings.lines, QStringList());
    }

    void olderRecordMovesToTheStore()
    {
        // As an earlier version left it: the whole record in the settings file.
        const QJsonObject issued = issuedRecord("9876543211", "teacher123");
        const QString token = issued.value("token").toString();
        const UserRes old = UserRes::fromJson(issued);
        settings::open()->setValue("preferences/@userlogin", old.toJsonText());
        QVERIFY(bytesOf(paths::settingsFile()).contains(token.toUtf8()));
        QCOMPARE(m_secrets.lookup(Preference::tokenKey()), std::nullopt);

        Warnings warnings;
        QVERIFY(result(m_user->checkForUser()));
        QCOMPARE(m_user->token(), token);
        QCOMPARE(m_user->currentUser()->toJsonText(), old.toJsonText());
        QVERIFY(!bytesOf(paths::settingsFile()).contains(token.toUtf8()));
        QCOMPARE(storedRecord().token, QString());
        QCOMPARE(m_secrets.lookup(Preference::tokenKey()), std::optional<QString>(token));
        // The start after that finds it in the store.
        QCOMPARE(result(Preference::getUser())->toJsonText(), old.toJsonText());
        QCOMPARE(warnings.lines, QStringList());
    }

    void endingTheSessionTakesTheTokenFromTheStore_data()
    {
        QTest::addColumn<bool>("expired");
        QTest::newRow("sign-out") << false;
        QTest::newRow("session expiry") << true;
    }
    void endingTheSessionTakesTheTokenFromTheStore()
    {
        QFETCH(bool, expired);
        QVERIFY(signIn("9876543210", "student123"));
        const QString key = Preference::tokenKey();
        QVERIFY(m_secrets.lookup(key));

        QSignalSpy dialogs(Navigator::instance(), &Navigator::dialogRequested);
        if (expired) {
            QVERIFY(m_service.injectFault("/user-courses", "expired", 1));
            result(apiRequest({{"token", m_user->token()}}, "/user-courses"));
        } else {
            m_user->logout();
        }
        QCOMPARE(dialogs.size(), 1);
        Navigator::instance()->runDialogAction(dialogs.at(0).at(0).toInt()); // "Ok" or "Login"
        QVERIFY(!m_user->signedIn());
        QVERIFY(!bytesOf(paths::settingsFile()).contains("userlogin"));
        // Nobody waited for the removal; the store takes operations in order,
        // so a read asked for now answers after it.
        QCOMPARE(result(tokenstore::read(key)).answer, tokenstore::Answer::absent);
        QCOMPARE(m_secrets.lookup(key), std::nullopt);
        QVERIFY(!result(m_user->checkForUser()));
    }

    void profilesKeepTheirOwnTokens()
    {
        QVERIFY(signIn("9876543210", "student123"));
        const QString firstKey = Preference::tokenKey();
        const QString firstToken = m_user->token();
        paths::setRoot(m_root.filePath("b"));
        QVERIFY(signIn("9876543211", "teacher123"));
        const QString secondKey = Preference::tokenKey();
        const QString secondToken = m_user->token();
        QVERIFY(firstKey != secondKey);
        QVERIFY(firstToken != secondToken);
        QCOMPARE(m_secrets.lookup(firstKey), std::optional<QString>(firstToken));
        QCOMPARE(m_secrets.lookup(secondKey), std::optional<QString>(secondToken));

        QVERIFY(wait(Preference::logout())); // signing out of one profile leaves the other signed in
        QCOMPARE(m_secrets.lookup(secondKey), std::nullopt);
        paths::setRoot(m_root.filePath("a"));
        QVERIFY(result(m_user->checkForUser()));
        QCOMPARE(m_user->token(), firstToken);
    }

    // The program as a user runs it: signed in by the development aid in one
    // run, restored by the next, whose dashboard sends the token to the service.
    void programStoresAndRestores_data()
    {
        QTest::addColumn<QString>("bus");
        QTest::addColumn<bool>("inStore");
        QTest::newRow("keyring") << "keyring" << true;
        QTest::newRow("no session bus") << "none" << false;
        QTest::newRow("bus without a secret service") << "bare" << false;
    }
    void programStoresAndRestores()
    {
        QFETCH(QString, bus);
        QFETCH(bool, inStore);
        const QProcessEnvironment env = bus == "keyring" ? m_secrets.environment()
            : bus == "bare"                              ? m_bareBus.environment()
                                                         : SecretService::withoutBus();
        QTemporaryDir profile;
        const QJsonObject issued = issuedRecord("9876543210", "student123");
        const QString token = issued.value("token").toString();
        const QString settingsFile = profile.filePath("config/qor.ini");
        const QString logFile = profile.filePath("data/qor.log");
        const auto preferenceWarnings = [&] {
            QStringList out;
            for (const QString& line : QString::fromUtf8(bytesOf(logFile)).split('\n')) {
                if (line.contains(" W qor.preference: "))
                    out << line.section(" W qor.preference: ", 1);
            }
            return out;
        };

        QProcess first;
        first.setProcessEnvironment(env);
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        first.start(qEnvironmentVariable("QOR_BIN"),
                    {"--profile", profile.path(), "--signed-in-as",
                     QString::fromUtf8(QJsonDocument(issued).toJson(QJsonDocument::Compact)), "--exit-on-first-frame",
                     "yes"});
        QVERIFY(first.waitForFinished(120000));
        QCOMPARE(first.exitCode(), 0);

        QByteArray file = bytesOf(settingsFile);
        QVERIFY(file.contains("userlogin"));
        QCOMPARE(file.contains(token.toUtf8()), !inStore);
        QCOMPARE(modeOf(settingsFile), 0600u);
        if (inStore)
            QCOMPARE(m_secrets.lookup(QFileInfo(settingsFile).canonicalFilePath()), std::optional<QString>(token));
        QStringList warnings = preferenceWarnings();
        QCOMPARE(warnings.size(), inStore ? 0 : 1);
        if (!inStore)
            QVERIFY2(warnings[0].startsWith(kKeptInFile) && warnings[0].endsWith(kKeptInFileEnd),
                     qPrintable(warnings[0]));

        QProcess second;
        second.setProcessEnvironment(env);
        second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        second.start(
            qEnvironmentVariable("QOR_BIN"),
            {"--profile", profile.path(), "--base-url", m_service.baseUrl(), "--client-key", m_service.clientKey()});
        QVERIFY(second.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(bannersAskedWith(token), 120000);
        second.terminate();
        QVERIFY(second.waitForFinished(60000));
        // One line for each run that kept the token in the file, and the
        // token stays where the first run put it.
        QCOMPARE(bytesOf(settingsFile).contains(token.toUtf8()), !inStore);
        warnings = preferenceWarnings();
        QCOMPARE(warnings.size(), inStore ? 0 : 2);
        for (const QString& line : warnings)
            QVERIFY2(line.startsWith(kKeptInFile) && line.endsWith(kKeptInFileEnd), qPrintable(line));
    }

    // A keyring that takes calls and answers none delays neither start-up nor
    // sign-in by more than the time-out; once it answers again the token
    // moves over.
    void silentStoreIsGivenUpOn()
    {
        QVERIFY(signIn("9876543210", "student123"));
        const UserRes before = storedRecord();
        QCOMPARE(before.token, QString());
        Warnings warnings;
        tokenstore::setTimeout(500ms);
        QVERIFY(m_secrets.pause());

        // The token is in the silent store: nobody can be restored, and the
        // record stays for when it answers again.
        QElapsedTimer waited;
        waited.start();
        QVERIFY(!result(m_user->checkForUser()));
        QVERIFY2(waited.elapsed() < 10000, qPrintable(QString::number(waited.elapsed())));
        QCOMPARE(storedRecord().toJsonText(), before.toJsonText());
        QCOMPARE(warnings.lines.size(), 1);
        QVERIFY2(warnings.lines[0].contains("the stored user cannot be restored"), qPrintable(warnings.lines[0]));

        // Signing in while it is silent keeps the token in the owner-only
        // file, said once however often it happens.
        QVERIFY(signIn("9876543210", "student123"));
        QVERIFY(signIn("9876543210", "student123"));
        const QString token = m_user->token();
        QVERIFY(bytesOf(paths::settingsFile()).contains(token.toUtf8()));
        QCOMPARE(modeOf(paths::settingsFile()), 0600u);
        QCOMPARE(warnings.keptInFile().size(), 1);
        QVERIFY2(warnings.keptInFile()[0].contains("500 ms") || warnings.keptInFile()[0].contains("reply"),
                 qPrintable(warnings.keptInFile()[0]));
        QCOMPARE(warnings.lines.size(), 2);

        QVERIFY(m_secrets.resume());
        tokenstore::setTimeout(60s);
        QVERIFY(result(m_user->checkForUser()));
        QCOMPARE(m_user->token(), token);
        QVERIFY(!bytesOf(paths::settingsFile()).contains(token.toUtf8()));
        QCOMPARE(m_secrets.lookup(Preference::tokenKey()), std::optional<QString>(token));
        QCOMPARE(warnings.lines.size(), 2);
    }

    // Last: the keyring stays locked. Opening it would take a password prompt
    // of the desktop's, which qor never starts on its own; the token stays in
    // the file.
    void lockedCollectionIsLeftLocked()
    {
        Warnings warnings;
        QVERIFY(m_secrets.lock());
        QVERIFY(signIn("9876543211", "teacher123"));
        const QString token = m_user->token();
        QVERIFY(bytesOf(paths::settingsFile()).contains(token.toUtf8()));
        QCOMPARE(warnings.keptInFile().size(), 1);
        QVERIFY2(warnings.keptInFile()[0].contains("locked"), qPrintable(warnings.keptInFile()[0]));
        // Restored from the file; the store is not asked to open.
        QVERIFY(result(m_user->checkForUser()));
        QCOMPARE(m_user->token(), token);
        QCOMPARE(m_secrets.locked(), std::optional<bool>(true));
        QVERIFY2(!m_secrets.log().contains("prompt"), qPrintable(m_secrets.log()));
    }
};

int main(int argc, char** argv)
{
    // Before anything opens the session bus: this process's is the keyring's.
    SecretService secrets;
    SecretService bareBus(SecretService::busOnly);
    if (secrets.start())
        secrets.useInThisProcess();
    bareBus.start();
    QGuiApplication app(argc, argv);
    TokenStoreTest test(secrets, bareBus);
    return QTest::qExec(&test, argc, argv);
}
#include "tst_tokenstore.moc"

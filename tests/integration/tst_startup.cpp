// Start-up as the program runs it: appMain loads the real main window, the splash
// decides where to go, and the program passes its command line through.
#include "core/paths.h"
#include "home/dashboarprovider.h"
#include "kit/navigator.h"
#include "root/appentry.h"
#include "root/myapp.h"
#include "session/preference.h"
#include "session/userres.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class StartupTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_profile.isValid());
        QCOMPARE(appMain(&m_engine, {"--profile", m_profile.path()}), 0);
        m_window = qobject_cast<QQuickWindow*>(m_engine.rootObjects().value(0));
        QVERIFY(m_window);
        m_splash = m_window->findChild<QQuickItem*>("splash");
        QVERIFY(m_splash);
        // The first frame is the splash alone; the page stack loads behind it
        // once that frame is on screen.
        QVERIFY(!m_window->findChild<QQuickItem*>("pageStack"));
        m_window->show(); // as the program does
        QTRY_VERIFY(m_stack = m_window->findChild<QQuickItem*>("pageStack"));
    }

    // The first start's 1280 x 720 at (10, 10), fitted to the screen there
    // is (tst_windowplacement has a larger one, where it fits).
    void mainWindow()
    {
        QCOMPARE(m_window->title(), QStringLiteral("qor"));
        const QRect area = m_window->screen()->availableGeometry();
        QCOMPARE(m_window->size(), QSize(1280, 720).boundedTo(area.size()));
        QVERIFY(area.contains(m_window->geometry().topLeft())); // the platform keeps its frame on screen too
    }

    void splashWithoutStoredUserOpensLogin()
    {
        QVERIFY(m_splash->isVisible());
        QCOMPARE(m_stack->property("depth").toInt(), 0);
        QTest::qWait(2500);
        QVERIFY(m_splash->isVisible()); // three seconds, not less
        QCOMPARE(m_stack->property("depth").toInt(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(current() && current()->objectName() == "CommonScreenTypes", 3000);
        QVERIFY(!m_splash->isVisible());
        QCOMPARE(current()->property("type").toInt(), int(ScreenTypesEnum::login));
        QCOMPARE(m_stack->property("depth").toInt(), 1); // the splash left the stack
    }

    void splashWithStoredStudentOpensDashboard()
    {
        UserRes user;
        user.id = 3;
        user.roleId = 2;
        user.name = QStringLiteral("Asha");
        user.token = QStringLiteral("tok");
        QCoro::waitFor(Preference::saveUser(user));
        Navigator::instance()->removeAllAndPushNamed("splash");
        QTRY_COMPARE(current()->objectName(), QStringLiteral("splash"));
        QTRY_COMPARE_WITH_TIMEOUT(current()->objectName(), QStringLiteral("CommonScreenTypes"), 5000);
        QCOMPARE(current()->property("type").toInt(), int(ScreenTypesEnum::dashboard));
        QCOMPARE(m_stack->property("depth").toInt(), 1);
        // The dashboard's loading sequence runs on (there is no service here);
        // its last request is the grid. Let it end so no request of it starts
        // during a later test.
        QTRY_COMPARE_WITH_TIMEOUT(MyApp::instance()->provider<DashboarProvider>()->gridStatus(), Status::loaded, 40000);
        Preference::logout();
    }

    void overlappingProgressLeavesThePagesAlone()
    {
        Navigator* nav = Navigator::instance();
        nav->pushNamed("NoSuchRoute");
        QTRY_COMPARE(m_stack->property("depth").toInt(), 2);
        QQuickItem* page = current();
        auto* spinner = m_window->findChild<QQuickItem*>("progressOverlay");
        QVERIFY(spinner);
        QCOMPARE(nav->progressCount(), 0);
        QVERIFY(!spinner->isVisible());

        nav->showGlobalProgressDialog();
        nav->showGlobalProgressDialog();
        QVERIFY(spinner->isVisible());
        nav->closeGlobalProgressDialog(); // the first request ends
        QVERIFY(spinner->isVisible());
        nav->closeGlobalProgressDialog();
        nav->closeGlobalProgressDialog(); // a stray close
        QTest::qWait(50);
        QVERIFY(!spinner->isVisible());
        QCOMPARE(m_stack->property("depth").toInt(), 2);
        QCOMPARE(current(), page);
        nav->pop();
        QTRY_COMPARE(m_stack->property("depth").toInt(), 1);
    }

    void programPassesItsArgumentsUnchanged()
    {
        QTemporaryDir profile;
        const QStringList args = {"--profile",
                                  profile.path(),
                                  "--screenshot",
                                  profile.filePath("shot.png"),
                                  "--screenshot-delay",
                                  "0",
                                  "plain",
                                  "with space",
                                  "ünïcödé",
                                  "",
                                  "--",
                                  "-x"};
        QProcess qor;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_LOGGING_RULES", "qor.start.debug=true");
        qor.setProcessEnvironment(env);
        qor.start(qEnvironmentVariable("QOR_BIN"), args);
        QVERIFY(qor.waitForFinished(60000));
        const QString err = QString::fromUtf8(qor.readAllStandardError());
        QCOMPARE(qor.exitCode(), 0);
        const QString line = err.section("appMain arguments: ", 1).section('\n', 0, 0);
        QCOMPARE(QJsonDocument::fromJson(line.toUtf8()).array().toVariantList(), QVariant(args).toList());
        QVERIFY(QFile::exists(profile.filePath("shot.png")));
    }

    void programWithoutModuleFailsClearly()
    {
        QTemporaryDir dir;
        const QString copy = dir.filePath("qor");
        QVERIFY(QFile::copy(qEnvironmentVariable("QOR_BIN"), copy));
        QProcess qor;
        qor.start(copy, {});
        QVERIFY(qor.waitForFinished(30000));
        QCOMPARE(qor.exitCode(), 1);
        const QString err = QString::fromUtf8(qor.readAllStandardError()).trimmed();
        QVERIFY2(err.startsWith("qor: cannot load the application module"), qPrintable(err));
        QCOMPARE(err.count('\n'), 0);
    }

    void programVersion()
    {
        QProcess qor;
        qor.start(qEnvironmentVariable("QOR_BIN"), {"--version"});
        QVERIFY(qor.waitForFinished(30000));
        QCOMPARE(qor.exitCode(), 0);
        QCOMPARE(qor.readAllStandardOutput(), QByteArray("1.0.18+19\n"));
    }

    // The program under the usual umask 022: what it writes is the user's
    // alone, what an older version left readable to others becomes so, and
    // what earlier runs left unfinished is cleared away. A download's partial
    // file stays: it is resumed.
    void programKeepsItsFilesPrivate()
    {
        QTemporaryDir profile;
        const QDir p(profile.path());
        const QStringList kept
            = {"documents/qor_database.db",      "documents/qor_database.db-wal",  "documents/5:1:2:3:720.mp4",
               "documents/6:1:2:3:720.mp4.part", "documents/recording2024101.aac", "data/qor.log",
               "data/qor_database_window.db"};
        const QStringList cleared
            = {"documents/.recording2024102.partial.aac", "tmp/camera1718000000000.jpg", "tmp/pdf-a1b2c3/document.pdf"};
        for (const QString& f : kept + cleared) {
            QVERIFY(QDir().mkpath(QFileInfo(p.filePath(f)).path()));
            QFile file(p.filePath(f));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("from an older version");
            file.close();
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        for (const char* d : {"", "documents", "data", "tmp", "tmp/pdf-a1b2c3"})
            QVERIFY(QFile::setPermissions(p.filePath(d), open));

        const mode_t mask = ::umask(022);
        QProcess qor;
        qor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        qor.start(qEnvironmentVariable("QOR_BIN"),
                  {"--profile", profile.path(), "--screenshot", p.filePath("shot.png"), "--screenshot-delay", "0"});
        ::umask(mask);
        QVERIFY(qor.waitForFinished(60000));
        QCOMPARE(qor.exitCode(), 0);

        for (const QString& f : kept)
            QVERIFY2(QFile::exists(p.filePath(f)), qPrintable(f));
        for (const QString& f : cleared)
            QVERIFY2(!QFile::exists(p.filePath(f)), qPrintable(f));
        // The run's own scratch folder went with it.
        QCOMPARE(QDir(p.filePath("tmp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        // Everything below the profile, old or written by this run (the
        // settings file, the picture the program saved), is the owner's alone.
        QVERIFY(QFile::exists(p.filePath("config/qor.ini")));
        QVERIFY(QFile::exists(p.filePath("shot.png")));
        QDirIterator it(profile.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        int seen = 0;
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            const QFile::Permissions expected = entry.isDir()
                ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser
                    | QFile::ExeUser
                : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
            QVERIFY2(entry.permissions() == expected, qPrintable(entry.filePath()));
            ++seen;
        }
        QVERIFY(seen >= kept.size() + 3);
        // The profile folder is the user's; its rights are theirs to choose.
        QCOMPARE(QFileInfo(profile.path()).permissions() & open, open);
    }

    // A later start with this profile hands its command line over and ends;
    // this window comes to the front with the focus, away from another one.
    void laterStartBringsTheWindowForward()
    {
        QWindow other;
        other.resize(200, 200);
        other.show();
        other.requestActivate();
        QTRY_COMPARE(QGuiApplication::focusWindow(), &other);
        QProcess later;
        later.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        later.start(qEnvironmentVariable("QOR_BIN"), {"--profile", m_profile.path(), "from a later start"});
        // This process answers it, so its event loop must run meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(later.state() == QProcess::NotRunning, 60000);
        QCOMPARE(later.exitStatus(), QProcess::NormalExit);
        QCOMPARE(later.exitCode(), 0);
        QTRY_COMPARE(QGuiApplication::focusWindow(), m_window);
        QVERIFY(m_window->isActive());
    }

    // Without a profile the log lives in the state folder; the log an older
    // version kept in the data folder moves there, and the run goes on in it.
    void logFileInTheStateFolder_data()
    {
        QTest::addColumn<QString>("stateHome"); // XDG_STATE_HOME below the home folder; empty: unset
        QTest::addColumn<QString>("expected");  // the log's folder below the home folder
        QTest::newRow("default") << ""
                                 << ".local/state/qor";
        QTest::newRow("XDG_STATE_HOME") << "st"
                                        << "st/qor";
        QTest::newRow("a relative XDG_STATE_HOME is not taken") << "relative"
                                                                << ".local/state/qor";
    }
    void logFileInTheStateFolder()
    {
        QFETCH(QString, stateHome);
        QFETCH(QString, expected);
        QTemporaryDir home;
        const QDir h(home.path());
        const QString old = h.filePath(".local/share/qor/qor.log");
        QVERIFY(QDir().mkpath(QFileInfo(old).path()));
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("2020-01-01 00:00:00.000 W qor.start: from an older version\n");
        file.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        for (const char* name :
             {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "QOR_PROFILE"})
            env.remove(name);
        if (stateHome == "relative")
            env.insert("XDG_STATE_HOME", "relative/state");
        else if (!stateHome.isEmpty())
            env.insert("XDG_STATE_HOME", h.filePath(stateHome));
        QProcess qor;
        qor.setProcessEnvironment(env);
        qor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        qor.start(qEnvironmentVariable("QOR_BIN"), {"--screenshot", h.filePath("shot.png"), "--screenshot-delay", "0"});
        QVERIFY(qor.waitForFinished(60000));
        QCOMPARE(qor.exitCode(), 0);
        QVERIFY(!QFile::exists(old));
        QFile moved(h.filePath(expected + "/qor.log"));
        QVERIFY(moved.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(moved.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QStringLiteral("2020-01-01 00:00:00.000 W qor.start: from an older version"));
        QVERIFY2(lines.value(1).endsWith(" I qor.start: qor 1.0.18+19 started"), qPrintable(lines.join('\n')));
        QCOMPARE(moved.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }

    // With a profile the log stays in its data folder, warnings and all.
    void logFileInTheProfile()
    {
        qWarning("a warning after start");
        QFile file(QDir(m_profile.path()).filePath("data/qor.log"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().endsWith(" W default: a warning after start\n"));
    }

private:
    QQuickItem* current() const { return m_stack->property("currentItem").value<QQuickItem*>(); }

    QTemporaryDir m_profile;
    QQmlApplicationEngine m_engine;
    QQuickWindow* m_window = nullptr;
    QQuickItem* m_splash = nullptr;
    QQuickItem* m_stack = nullptr;
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"

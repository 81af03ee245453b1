/*
 * Checks how the program arrives at its settings: which source wins for a value, which command
 * lines let it start, what is masked in its arguments, and which system folders and files are
 * read. `Config::instance()` is shared by the whole process, so a test that reads it loads it
 * first with its own sources. Tests that change environment variables or the installed aids put
 * them back before comparing, because a failed `QCOMPARE` leaves the slot at once and would pass
 * the change on to the next row or test.
 */
#include "core/config.h"
#include "core/devhooks.h"
#include "core/paths.h"
#include "core/settings.h"

#include <QTemporaryDir>
#include <QtTest>

// Runs without a GUI application. Except where a test goes through `loadFromProcess()`, the
// sources are handed in directly, so the result does not hang on the machine's own settings.
class ConfigTest : public QObject
{
    Q_OBJECT
private slots:
    void sourcesInRisingPriority()
    {
        QTemporaryDir dir;
        QSettings file(dir.filePath("qor.ini"), QSettings::IniFormat);
        // The three values are overridden to different depths: the base URL is set only here, the
        // timeout also in the environment, and the client key in the environment and on the
        // command line too.
        file.setValue("service/base-url", "http://from-settings/backend/api/v1");
        file.setValue("service/client-key", "settings-key");
        file.setValue("network/connect-timeout", "5000");

        Config* config = Config::instance();
        // Takes arguments, environment and file as parameters. The key meets all three sources and
        // the argument wins; the timeout has 5000 in the file and 7000 in the environment, so 7000
        // is expected.
        config->load({"--client-key", "argument-key", "extra"},
                     {{"QOR_CLIENT_KEY", "env-key"}, {"QOR_CONNECT_TIMEOUT", "7000"}}, &file);
        QCOMPARE(config->baseUrl(), QStringLiteral("http://from-settings/backend/api/v1"));
        QCOMPARE(config->connectTimeoutMs(), 7000);
        QCOMPARE(config->clientKey(), QStringLiteral("argument-key"));
        // No source names this one, so it shows the built-in default.
        QCOMPARE(config->receiveTimeoutMs(), 30000);
        // The list is kept whole: options and their values stay in it beside the plain argument.
        QCOMPARE(config->arguments(), QStringList({"--client-key", "argument-key", "extra"}));

        // A second load starts afresh: nothing of the first may remain, and a null file means no
        // file is read.
        config->load({}, {}, nullptr);
        QCOMPARE(config->clientKey(), QString()); // no key is built in
        QVERIFY(config->baseUrl().endsWith("/backend/api/v1"));
    }

    void preflight_data()
    {
        QTest::addColumn<QStringList>("args");
        // -1 lets the program start; 0 ends it after printing what was asked for, and 2 ends it
        // with a usage error.
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        // The version is spelled out here, so this row has to change together with the program's
        // version.
        QTest::newRow("version") << QStringList{"--version"} << 0 << "1.0.18+19\n";
        QTest::newRow("help lists the options") << QStringList{"--help"} << 0 << "--base-url";
        QTest::newRow("unknown option") << QStringList{"--nope"} << 2 << "Unknown option 'nope'";
        QTest::newRow("option without value") << QStringList{"--base-url"} << 2 << "Missing value";
        QTest::newRow("plain arguments start") << QStringList{"a", "b c"} << -1 << "";
    }
    void preflight()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        const Config::Preflight result = Config::preflight(args);
        QCOMPARE(result.exitCode, exitCode);
        // Only a part of the output is looked for. The empty text of the last row is contained in
        // anything, so that row rests on its exit code alone.
        QVERIFY2(result.output.contains(output), qPrintable(result.output));
    }

    // The aids' options are accepted only when their library has installed
    // itself; without it they are refused by name, and left out of the help.
    void developmentAids_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("hidden");
        // Follows the option's name, so a row expects for example "--route is a development aid,
        // and this qor has none".
        const QString refused = " is a development aid, and this qor has none";
        QTest::newRow("route without the aids")
            << false << QStringList{"--route", "Login"} << 2 << "--route" + refused << "";
        // With the = form the message names only the option, without the value after it.
        QTest::newRow("screenshot= without the aids")
            << false << QStringList{"--screenshot=/tmp/s.png"} << 2 << "--screenshot" + refused << "";
        QTest::newRow("help without the aids") << false << QStringList{"--help"} << 0 << "--base-url"
                                               << "--route";
        QTest::newRow("route with the aids") << true << QStringList{"--route", "Login"} << -1 << ""
                                             << "";
        QTest::newRow("help with the aids") << true << QStringList{"--help"} << 0 << "--screenshot-clicks"
                                            << "";
    }
    void developmentAids()
    {
        QFETCH(bool, installed);
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, shown);
        QFETCH(QString, hidden);
        // Must come before `preflight()`, which behaves differently with the aids in place. The +
        // turns the lambda into a plain function pointer, so that both branches of the ?: have a
        // common type.
        devhooks::install(installed ? +[](QQuickWindow*) { return true; } : nullptr);
        const Config::Preflight result = Config::preflight(args);
        devhooks::install(nullptr);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.output.contains(shown), qPrintable(result.output));
        // Every text contains the empty one, so without this test a row with nothing to hide would
        // fail.
        if (!hidden.isEmpty())
            QVERIFY2(!result.output.contains(hidden), qPrintable(result.output));
    }

    void maskedArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("masked");
        QTest::newRow("key as next argument") << QStringList{"--client-key", "K3y", "--route", "Login"}
                                              << QStringList{"--client-key", "***", "--route", "Login"};
        // The option's name and the = stay readable; only what follows is replaced.
        QTest::newRow("key after =") << QStringList{"--client-key=K3y"} << QStringList{"--client-key=***"};
        QTest::newRow("single dash") << QStringList{"-client-key", "K3y"} << QStringList{"-client-key", "***"};
        QTest::newRow("user record") << QStringList{"--signed-in-as", R"({"token":"t0k"})", "x"}
                                     << QStringList{"--signed-in-as", "***", "x"};
        // Without a leading dash `client-key` is a plain argument, and an address without a user
        // part is left alone.
        QTest::newRow("plain values stay") << QStringList{"--base-url", "http://h/backend/api/v1", "client-key"}
                                           << QStringList{"--base-url", "http://h/backend/api/v1", "client-key"};
        QTest::newRow("key last, no value") << QStringList{"--client-key"} << QStringList{"--client-key"};
        // All between // and @ becomes ***, be it user and password or a user alone; host, port
        // and path stay.
        QTest::newRow("password in the address")
            << QStringList{"--base-url", "https://asha:s3cret@h:8443/backend/api/v1", "--download-url=http://u@d/x"}
            << QStringList{"--base-url", "https://***@h:8443/backend/api/v1", "--download-url=http://***@d/x"};
        // Here the @ comes after the first slash of the path, so it marks no user part.
        QTest::newRow("an @ after the host stays") << QStringList{"http://h/a@b"} << QStringList{"http://h/a@b"};
    }
    void maskedArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, masked);
        QCOMPARE(Config::maskedArguments(args), masked);
    }

    // Where a value comes from, through the real start-up reading: the
    // per-user file (here the profile's), then qor/qor.ini in each folder of
    // XDG_CONFIG_DIRS in their order, then the built-in default; the
    // environment and the command line win over every file.
    void systemSettingsFiles_data()
    {
        QTest::addColumn<QString>("user");       // service/base-url in the per-user file
        // An empty text differs from "-": the file then exists but holds no base URL, which is how
        // the fall-through from one folder to the next is tried for a single key.
        QTest::addColumn<QStringList>("system"); // the same in each system folder ("-": no file)
        QTest::addColumn<QString>("env");        // QOR_BASE_URL
        QTest::addColumn<QString>("arg");        // --base-url
        QTest::addColumn<QString>("expected");
        const QString fallback = "http://127.0.0.1:8080/backend/api/v1";
        QTest::newRow("no file: built in") << "" << QStringList{"-", "-"} << ""
                                           << "" << fallback;
        QTest::newRow("system file") << "" << QStringList{"http://sys1"} << ""
                                     << ""
                                     << "http://sys1";
        QTest::newRow("first system folder wins") << "" << QStringList{"http://sys1", "http://sys2"} << ""
                                                  << ""
                                                  << "http://sys1";
        QTest::newRow("a later folder fills what an earlier one lacks") << "" << QStringList{"", "http://sys2"} << ""
                                                                        << ""
                                                                        << "http://sys2";
        QTest::newRow("a folder without a file is passed over") << "" << QStringList{"-", "http://sys2"} << ""
                                                                << ""
                                                                << "http://sys2";
        QTest::newRow("the user's file wins") << "http://user" << QStringList{"http://sys1"} << ""
                                              << ""
                                              << "http://user";
        QTest::newRow("the environment wins") << "http://user" << QStringList{"http://sys1"} << "http://env"
                                              << ""
                                              << "http://env";
        QTest::newRow("the command line wins") << "http://user" << QStringList{"http://sys1"} << "http://env"
                                               << "http://arg"
                                               << "http://arg";
    }
    void systemSettingsFiles()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, system);
        QFETCH(QString, env);
        QFETCH(QString, arg);
        QFETCH(QString, expected);
        QTemporaryDir profile, etc;
        // `s` is destroyed at the end of the call, which writes the file to disk, so it is
        // complete before the configuration is loaded.
        auto write = [](const QString& file, const QString& baseUrl) {
            QVERIFY(QDir().mkpath(QFileInfo(file).path()));
            QSettings s(file, QSettings::IniFormat);
            s.setValue("network/connect-timeout", "1234"); // a value every file has
            if (!baseUrl.isEmpty())
                s.setValue("service/base-url", baseUrl);
        };
        if (!user.isEmpty())
            write(profile.filePath("config/qor.ini"), user);
        QStringList folders;
        for (int i = 0; i < system.size(); ++i) {
            // For "-" only the path is listed and nothing is created, so the folder itself is
            // missing as well.
            folders << etc.filePath(QString::number(i));
            if (system[i] != "-")
                write(folders.last() + "/qor/qor.ini", system[i]);
        }
        // A relative entry is not a folder of the system's.
        folders.insert(0, "relative/etc");
        // Both variables are saved before the first change; a null array records that a variable
        // was not set.
        const QByteArray before = qgetenv("XDG_CONFIG_DIRS");
        const QByteArray beforeEnv = qgetenv("QOR_BASE_URL");
        qputenv("XDG_CONFIG_DIRS", folders.join(':').toUtf8());
        if (env.isEmpty())
            qunsetenv("QOR_BASE_URL");
        else
            qputenv("QOR_BASE_URL", env.toUtf8());
        // Points the per-user file at the temporary profile, away from the settings of whoever
        // runs the test.
        QStringList args{"--profile", profile.path()};
        if (!arg.isEmpty())
            args << "--base-url" << arg;
        // The values stay in the instance, so they can still be compared after the environment has
        // been put back.
        Config::instance()->loadFromProcess(args);
        qputenv("XDG_CONFIG_DIRS", before);
        qputenv("QOR_BASE_URL", beforeEnv);
        // `qputenv` with a null array leaves the variable set but empty, so one that was unset
        // before has to be removed again.
        if (beforeEnv.isNull())
            qunsetenv("QOR_BASE_URL");
        // `--profile` moved the root of the program's paths; this puts it back for the tests that
        // follow.
        paths::setRoot({});
        QCOMPARE(Config::instance()->baseUrl(), expected);
        const bool anyFile = !user.isEmpty() || system.size() > system.count("-");
        QCOMPARE(Config::instance()->connectTimeoutMs(), anyFile ? 1234 : 30000);
    }

    // The example system file that the package installs names every option
    // a file can hold, each with its real default, so uncommenting a line
    // changes nothing until its value is edited.
    void exampleSystemFileShowsTheDefaults()
    {
        // `QOR_TEST_DATA` has to name a folder two levels below the one that holds `packaging`.
        QFile example(qEnvironmentVariable("QOR_TEST_DATA") + "/../../packaging/qor.ini");
        QVERIFY(example.open(QIODevice::ReadOnly | QIODevice::Text));
        QString text = QString::fromUtf8(example.readAll());
        // Only a semicolon directly followed by a lower-case key and = is removed, at the start of
        // any line: ";base-url=x" becomes "base-url=x", while "; some words" remains a comment.
        text.replace(QRegularExpression("^;([a-z-]+=)", QRegularExpression::MultilineOption), "\\1");
        QTemporaryDir dir;
        QFile uncommented(dir.filePath("qor.ini"));
        QVERIFY(uncommented.open(QIODevice::WriteOnly));
        uncommented.write(text.toUtf8());
        // Closing flushes the text, since `QSettings` reads the file by its name.
        uncommented.close();
        QSettings file(uncommented.fileName(), QSettings::IniFormat);
        QCOMPARE(file.status(), QSettings::NoError);
        QStringList named;
        for (const Config::Option& o : Config::options()) {
            // An option with an empty group has no key in a file.
            if (!*o.group)
                continue;
            const QString key = QString(o.group) + '/' + o.name;
            named << key;
            // Checked apart from the value: a missing key reads as an empty text, which would pass
            // for an option whose default is empty.
            QVERIFY2(file.contains(key), qPrintable(key));
            QCOMPARE(file.value(key).toString(), QString(o.defaultValue));
        }
        QStringList keys = file.allKeys();
        keys.sort();
        named.sort();
        // Both lists are sorted because the comparison minds the order; a misspelt or left-over
        // key in the example shows up here.
        QCOMPARE(keys, named); // and nothing that is not an option
    }

    void systemFolders_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("folders");
        // A null `QString` stands for an unset variable and "" for one set to nothing; the test
        // slot tells them apart with `isNull()`.
        QTest::newRow("unset") << QString() << QStringList{"/etc/xdg"};
        QTest::newRow("empty") << "" << QStringList{"/etc/xdg"};
        QTest::newRow("in order") << "/opt/x/etc:/etc/xdg" << QStringList{"/opt/x/etc", "/etc/xdg"};
        // Splits into "etc", "", "/srv/xdg/" and "./x"; only the third is absolute, and it loses
        // its closing slash.
        QTest::newRow("relative and empty entries left out") << "etc::/srv/xdg/:./x" << QStringList{"/srv/xdg"};
        // When no entry is left, the default folder is used as if the variable were unset.
        QTest::newRow("only relative entries") << "etc:x" << QStringList{"/etc/xdg"};
    }
    void systemFolders()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, folders);
        const QByteArray before = qgetenv("XDG_CONFIG_DIRS");
        if (value.isNull())
            qunsetenv("XDG_CONFIG_DIRS");
        else
            qputenv("XDG_CONFIG_DIRS", value.toUtf8());
        const QStringList got = settings::systemFolders();
        qputenv("XDG_CONFIG_DIRS", before);
        QCOMPARE(got, folders);
    }

    void settingsFileIsOwnerOnly()
    {
        QTemporaryDir dir;
        // Set before the settings are opened, so that the file is made in the temporary folder.
        paths::setRoot(dir.path());
        settings::open()->setValue("x", 1);
        const QFile::Permissions p = QFile::permissions(paths::settingsFile());
        // The mask leaves only the bits of group and others, which must all be off; the owner's
        // bits are checked separately below.
        QCOMPARE(p & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        QVERIFY(p & QFile::ReadOwner);
        QVERIFY(p.testFlag(QFile::WriteOwner));
        paths::setRoot({});
    }
};

QTEST_GUILESS_MAIN(ConfigTest)
#include "tst_config.moc"

#include "core/config.h"
#include "core/devhooks.h"
#include "core/paths.h"
#include "core/settings.h"

#include <QTemporaryDir>
#include <QtTest>

class ConfigTest : public QObject
{
    Q_OBJECT
private slots:
    void sourcesInRisingPriority()
    {
        QTemporaryDir dir;
        QSettings file(dir.filePath("qor.ini"), QSettings::IniFormat);
        file.setValue("service/base-url", "http://from-settings/backend/api/v1");
        file.setValue("service/client-key", "settings-key");
        file.setValue("network/connect-timeout", "5000");

        Config* config = Config::instance();
        config->load({"--client-key", "argument-key", "extra"},
                     {{"QOR_CLIENT_KEY", "env-key"}, {"QOR_CONNECT_TIMEOUT", "7000"}}, &file);
        QCOMPARE(config->baseUrl(), QStringLiteral("http://from-settings/backend/api/v1"));
        QCOMPARE(config->connectTimeoutMs(), 7000);
        QCOMPARE(config->clientKey(), QStringLiteral("argument-key"));
        QCOMPARE(config->receiveTimeoutMs(), 30000);
        QCOMPARE(config->arguments(), QStringList({"--client-key", "argument-key", "extra"}));

        config->load({}, {}, nullptr);
        QCOMPARE(config->clientKey(), QString()); // no key is built in
        QVERIFY(config->baseUrl().endsWith("/backend/api/v1"));
    }

    void preflight_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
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
        const QString refused = " is a development aid, and this qor has none";
        QTest::newRow("route without the aids")
            << false << QStringList{"--route", "Login"} << 2 << "--route" + refused << "";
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
        devhooks::install(installed ? +[](QQuickWindow*) { return true; } : nullptr);
        const Config::Preflight result = Config::preflight(args);
        devhooks::install(nullptr);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.output.contains(shown), qPrintable(result.output));
        if (!hidden.isEmpty())
            QVERIFY2(!result.output.contains(hidden), qPrintable(result.output));
    }

    void maskedArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("masked");
        QTest::newRow("key as next argument") << QStringList{"--client-key", "K3y", "--route", "Login"}
                                              << QStringList{"--client-key", "***", "--route", "Login"};
        QTest::newRow("key after =") << QStringList{"--client-key=K3y"} << QStringList{"--client-key=***"};
        QTest::newRow("single dash") << QStringList{"-client-key", "K3y"} << QStringList{"-client-key", "***"};
        QTest::newRow("user record") << QStringList{"--signed-in-as", R"({"token":"t0k"})", "x"}
                                     << QStringList{"--signed-in-as", "***", "x"};
        QTest::newRow("plain values stay") << QStringList{"--base-url", "http://h/backend/api/v1", "client-key"}
                                           << QStringList{"--base-url", "http://h/backend/api/v1", "client-key"};
        QTest::newRow("key last, no value") << QStringList{"--client-key"} << QStringList{"--client-key"};
        QTest::newRow("password in the address")
            << QStringList{"--base-url", "https://asha:s3cret@h:8443/backend/api/v1", "--download-url=http://u@d/x"}
            << QStringList{"--base-url", "https://***@h:8443/backend/api/v1", "--download-url=http://***@d/x"};
        QTest::newRow("an @ after the host stays") << QStringList{"http://h/a@b"} << QStringList{"http://h/a@b"};
    }
    void maskedArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, masked);
        QCOMPARE(Config::maskedArguments(args), masked);
    }

    void settingsFileIsOwnerOnly()
    {
        QTemporaryDir dir;
        paths::setRoot(dir.path());
        settings::open()->setValue("x", 1);
        const QFile::Permissions p = QFile::permissions(paths::settingsFile());
        QCOMPARE(p & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        QVERIFY(p & QFile::ReadOwner);
        QVERIFY(p.testFlag(QFile::WriteOwner));
        paths::setRoot({});
    }
};

QTEST_GUILESS_MAIN(ConfigTest)
#include "tst_config.moc"

/*
 * Checks how a screen name, with an optional argument, is turned into the screen to show and the
 * properties to give it. The fixed table is compared first; then generator_data() feeds rows to
 * generator(), which resolves each one and compares screen, found flag and properties. An argument
 * that does not suit its route has to end at PageNotFound with an empty property map. The last two
 * tests cover static names that are given an argument, and the addresses of the screens' QML
 * files.
 */
#include "core/enums.h"
#include "kit/routes.h"

#include <QtTest>

using Target = Routes::Target;
Q_DECLARE_METATYPE(Target)

class RoutesTest : public QObject
{
    Q_OBJECT
private slots:
    void staticTable()
    {
        // Compared in order and by exact spelling, so adding, moving or respelling a static route
        // fails here until this list changes with it.
        const QStringList expected = {"splash",
                                      "Login",
                                      "ForgotPassword",
                                      "ForgotPasswordWEB",
                                      "Dasboard",
                                      "Tabs",
                                      "MyLibraryIndex",
                                      "MyLibraryIndexWEB",
                                      "NotificationIndex",
                                      "MyDownloadIndex",
                                      "OfflineTestIndex",
                                      "LoginWEB",
                                      "DashboardWEB",
                                      "SideTabsIndex"};
        QStringList names;
        for (const auto& [name, target] : Routes::routes())
            names << name;
        QCOMPARE(names, expected);
        // The route name and the screen it opens are separate strings: "Dasboard" leads to
        // "Dashboard".
        QCOMPARE(Routes::resolve("Dasboard").screen, QStringLiteral("Dashboard"));
        // value() gives an invalid QVariant for a missing key, so this also proves that the key is
        // there.
        QCOMPARE(Routes::resolve("SideTabsIndex").properties.value("selectedIndex"), QVariant(0));
    }

    void generator_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QVariantMap>("properties");

        // A braced list cannot be streamed into a row by itself; this gives it the QVariantMap
        // type the column needs.
        const auto map
            = [](std::initializer_list<std::pair<const QString, QVariant>> list) { return QVariantMap(list); };
        // The argument holds the enum itself, yet the property has to equal the plain number 2.
        QTest::newRow("common: enum value") << "CommonScreenTypes" << QVariant::fromValue(ScreenTypesEnum::dashboard)
                                            << "CommonScreenTypes" << map({{"type", 2}});
        // A number from QML may arrive as a double, so a whole 0.0 must count as 0.
        QTest::newRow("common: number from QML")
            << "CommonScreenTypes" << QVariant(0.0) << "CommonScreenTypes" << map({{"type", 0}});
        QTest::newRow("common: out of range") << "CommonScreenTypes" << QVariant(4) << "PageNotFound" << QVariantMap();
        // QVariant would convert "1" to a number, so the generator has to look at the argument's
        // type and not just try a conversion.
        QTest::newRow("common: text is not an enum")
            << "CommonScreenTypes" << QVariant("1") << "PageNotFound" << QVariantMap();
        QTest::newRow("common: missing") << "CommonScreenTypes" << QVariant() << "PageNotFound" << QVariantMap();
        QTest::newRow("side tab") << "ScreenTypeSideTab" << QVariant(map({{"type", 3}, {"selectedIndex", 3}}))
                                  << "ScreenTypeSideTab" << map({{"type", 3}, {"selectedIndex", 3}});
        // Both keys are required: a valid type without selectedIndex is refused.
        QTest::newRow("side tab: no index")
            << "ScreenTypeSideTab" << QVariant(map({{"type", 0}})) << "PageNotFound" << QVariantMap();
        QTest::newRow("side tab: not a map") << "ScreenTypeSideTab" << QVariant(0) << "PageNotFound" << QVariantMap();
        QTest::newRow("live index") << "LiveIndex" << QVariant::fromValue(LiveType::tests) << "LiveIndex"
                                    << map({{"liveType", 1}});
        QTest::newRow("live index: bad kind") << "LiveIndex" << QVariant(2) << "PageNotFound" << QVariantMap();
        QTest::newRow("side tab test") << "ScreenTypeSideTabTest" << QVariant(0) << "ScreenTypeSideTabTest"
                                       << map({{"liveType", 0}});
        // A missing argument is no error in itself; this route needs none.
        QTest::newRow("teacher reply") << "TeacherReplyDoubt" << QVariant() << "TeacherReplyDoubt" << QVariantMap();
        // The argument's "id" becomes the property "doubtId", while "progress" keeps its name.
        QTest::newRow("chat with progress") << "ChatDoubtList" << QVariant(map({{"id", 7}, {"progress", 1}}))
                                            << "ChatDoubtList" << map({{"doubtId", 7}, {"progress", 1}});
        // Progress is optional, but its key stays in the map with an invalid value. Leaving the
        // key out would make the maps differ.
        QTest::newRow("chat without progress") << "ChatDoubtList" << QVariant(map({{"id", 7}})) << "ChatDoubtList"
                                               << map({{"doubtId", 7}, {"progress", QVariant()}});
        QTest::newRow("chat: id is text")
            << "ChatDoubtList" << QVariant(map({{"id", "7"}})) << "PageNotFound" << QVariantMap();
        // 7.5 is refused, not cut down to 7.
        QTest::newRow("chat: fractional id")
            << "ChatDoubtList" << QVariant(map({{"id", 7.5}})) << "PageNotFound" << QVariantMap();
        QTest::newRow("unknown name") << "NoSuchRoute" << QVariant() << "PageNotFound" << QVariantMap();
        QTest::newRow("names are case-sensitive")
            << "commonScreenTypes" << QVariant(0) << "PageNotFound" << QVariantMap();
    }
    void generator()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, argument);
        QFETCH(QString, screen);
        QFETCH(QVariantMap, properties);
        const Target target = Routes::resolve(name, argument);
        QCOMPARE(target.screen, screen);
        // Found is derived from the expected screen, so the rows need no column for it.
        QCOMPARE(target.found, screen != QLatin1String("PageNotFound"));
        QCOMPARE(target.properties, properties);
    }

    void staticNamesNeverReachTheGenerator()
    {
        // A static name with an argument still builds its screen without one.
        const Target t = Routes::resolve("Login", QVariant(42));
        QCOMPARE(t.screen, QStringLiteral("Login"));
        QVERIFY(t.properties.isEmpty());
        // The generator does not know static names, so resolve() can only have found "Login" in
        // the table.
        QCOMPARE(Routes::getRouteGenerate("Login", {}).screen, QStringLiteral("PageNotFound"));
    }

    void screensComeFromTheModule()
    {
        Routes* routes = Routes::instance();
        QVERIFY(routes->hasScreen("Splash"));
        QVERIFY(routes->screenUrl("Splash").endsWith("/Splash.qml"));
        QVERIFY(!routes->hasScreen("NoSuchScreen"));
        // An unknown screen still gets an address, that of PageNotFound; only hasScreen() tells
        // the two cases apart.
        QCOMPARE(routes->screenUrl("NoSuchScreen"), routes->screenUrl("PageNotFound"));
    }
};

QTEST_GUILESS_MAIN(RoutesTest)
#include "tst_routes.moc"

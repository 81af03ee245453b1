/*
 * Checks how the application's providers are registered, created and filled from stored settings.
 * The tests share one MyApp object and run in the order they are declared, so the test that counts
 * created providers has to come before those that ask for them. Settings live under a temporary
 * root chosen before anything is registered. The last two tests exchange the saved user record
 * with the code through the settings file, one in each direction.
 */
#include "core/paths.h"
#include "courses/coursedetailsprovider.h"
#include "courses/libraryprovider.h"
#include "doubts/doubtsprovider.h"
#include "exams/testprovider.h"
#include "home/dashboarprovider.h"
#include "home/sidetapprovider.h"
#include "root/myapp.h"
#include "session/preference.h"
#include "session/userprovider.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>

// Registers the types of the Qor QML module; without it the import in createdLazilyAndOnce() could
// not be relied on to resolve.
void qml_register_types_Qor();

class ProvidersTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Runs once before the tests. If the folder could not be made, stopping here keeps the
        // settings from being written elsewhere.
        QVERIFY(m_root.isValid());
        paths::setRoot(m_root.path());
        qml_register_types_Qor();
        MyApp::registerProviders();
    }

    void registrationOrder()
    {
        const QStringList expected = {"UserProvider",          "VideoSourceProvider",     "BlogProvider",
                                      "DashboarProvider",      "DoubtsProvider",          "VideoDetailProvider",
                                      "LibraryProvider",       "SubjectsProvider",        "TopicsProvider",
                                      "CourseDetailsProvider", "LiveClassesProvider",     "TestProvider",
                                      "DashboardGridProvider", "VideoDownloadProvider",   "LiveChatProvider",
                                      "SideTapProvider",       "ObjectiveResultProvider", "LessonProgressProvider"};
        QStringList names;
        for (const auto& e : MyApp::providers()) {
            names << QString::fromLatin1(e.name);
            // The registered name must equal the C++ class name, so renaming one without the other
            // fails here.
            QCOMPARE(QString::fromLatin1(e.type->className()), QString::fromLatin1(e.name));
        }
        QCOMPARE(names, expected);
    }

    void createdLazilyAndOnce()
    {
        MyApp* root = MyApp::instance();
        // Registration alone must create nothing. This holds only as long as no earlier test calls
        // provider().
        QCOMPARE(root->createdProviders(), 0);

        // A QML lookup and a C++ lookup meet the same object.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // Reading LibraryProvider in the binding is what makes the engine request the object,
        // which brings the count to 1.
        component.setData("import QtQuick\nimport Qor\nQtObject { property var holder: LibraryProvider }", QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(root->createdProviders(), 1);
        QCOMPARE(object->property("holder").value<QObject*>(), root->provider<LibraryProvider>());
        QCOMPARE(root->createdProviders(), 1);
        // Being a child of the root ties the provider's life to MyApp and not to the engine, which
        // ends with this test.
        QCOMPARE(root->provider<LibraryProvider>()->parent(), root);
    }

    void initialState()
    {
        MyApp* root = MyApp::instance();
        // The first request creates the provider, so these are its values before any sign-in.
        // Restoring a user belongs in a later test, as it would change them.
        auto* user = root->provider<UserProvider>();
        QVERIFY(!user->signedIn());
        QCOMPARE(user->resendSecondsLeft(), 20);
        QVERIFY(!user->canResend());
        QCOMPARE(user->role(), AppRole::cantLogin);

        auto* dashboard = root->provider<DashboarProvider>();
        QCOMPARE(dashboard->gridStatus(), Status::ideal);
        QVERIFY(dashboard->homeSelected());

        auto* side = root->provider<SideTapProvider>();
        QCOMPARE(side->title(), QStringLiteral("My Library"));
        QCOMPARE(side->selectedTab(), SideTabsEnum::myLibrary);
        QCOMPARE(side->liveType(), LiveType::tests);
        QCOMPARE(side->liveIndex(), 0);
        QCOMPARE(side->sideTabs()->rowCount(), 4);
        // The highlighted row has to agree with selectedTab(), which is myLibrary.
        QCOMPARE(side->sideTabs()->get(0).value("selected"), QVariant(true));
        QCOMPARE(side->liveTabs()->rowCount(), 3);

        auto* doubts = root->provider<DoubtsProvider>();
        QCOMPARE(doubts->status(), Status::ideal);
        QVERIFY(doubts->composerVisible());
        QCOMPARE(doubts->filter(), 0);
        QCOMPARE(doubts->savedTab(), 0);

        QCOMPARE(root->provider<CourseDetailsProvider>()->downloadProgress(), 0.0);
        QCOMPARE(root->provider<TestProvider>()->remainingMicroseconds(), 0);
        QCOMPARE(root->provider<LibraryProvider>()->status(), Status::ideal);
    }

    void checkForUserRestoresOnlyStudentsAndTeachers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("restored");
        // %1 takes the role and %2 raw JSON, so the father's name can be null or a bare number.
        // Roles 2 and 4 are restored and 3 is not.
        const QString base
            = QStringLiteral("{\"id\":5,\"role_id\":%1,\"name\":\"Asha\",\"father_name\":%2,"
                             "\"email\":\"a@x\",\"mobile\":\"9000000001\",\"photo\":null,\"token\":\"t\"}");
        QTest::newRow("student") << base.arg("2", "null") << true;
        QTest::newRow("teacher, numeric father name") << base.arg("4", "12") << true;
        QTest::newRow("other role") << base.arg("3", "null") << false;
        // Removes the key itself, which differs from a null value: a record without a father's
        // name is still accepted, one without a token is not.
        QTest::newRow("no father name")
            << QString(base.arg("2", "null")).remove(QStringLiteral("\"father_name\":null,")) << true;
        QTest::newRow("missing token") << QString(base.arg("2", "null")).remove(QStringLiteral(",\"token\":\"t\""))
                                       << false;
        QTest::newRow("not JSON") << "{oops" << false;
        QTest::newRow("empty") << "" << false;
    }
    void checkForUserRestoresOnlyStudentsAndTeachers()
    {
        QFETCH(QString, stored);
        QFETCH(bool, restored);
        // The same provider serves all rows, so the user of the row before must be cleared. For
        // the empty row nothing is written afterwards.
        Preference::logout();
        if (!stored.isEmpty()) {
            // Writes the record directly, so that broken text can be stored too. The object ends
            // with this block, which flushes the file before the provider reads it.
            QSettings s(paths::settingsFile(), QSettings::IniFormat);
            s.setValue("preferences/@userlogin", stored);
        }
        auto* user = MyApp::instance()->provider<UserProvider>();
        // Blocks until the coroutine is done while the event loop keeps running.
        QCOMPARE(QCoro::waitFor(user->checkForUser()), restored);
        QCOMPARE(user->signedIn(), restored);
        // The restored user's token is the one the holders' requests carry.
        QCOMPARE(MyApp::instance()->session()->token(), restored ? QStringLiteral("t") : QString());
    }

    void storedRecordKeepsTheServiceKeyOrder()
    {
        // The father's name and the photo are left unset and have to appear as null, not be
        // dropped.
        UserRes u;
        u.id = 1;
        u.roleId = 2;
        u.name = "A \"quoted\" name";
        u.email = "e";
        u.mobile = "m";
        u.token = "t";
        QCoro::waitFor(Preference::saveUser(u));
        QSettings s(paths::settingsFile(), QSettings::IniFormat);
        // Compares the exact text, because the order of the keys counts. QJsonObject sorts its
        // keys and would put "email" first.
        QCOMPARE(s.value("preferences/@userlogin").toString(),
                 QStringLiteral("{\"id\":1,\"role_id\":2,\"name\":\"A \\\"quoted\\\" name\",\"father_name\":null,"
                                "\"email\":\"e\",\"mobile\":\"m\",\"photo\":null,\"token\":\"t\"}"));
        // Reading the record back must undo the escaping of the quotes in the name.
        const auto back = QCoro::waitFor(Preference::getUser());
        QVERIFY(back);
        QCOMPARE(back->name, u.name);
    }

private:
    // A member, so the folder lasts for the whole run and is removed with the test object.
    QTemporaryDir m_root;
};

QTEST_MAIN(ProvidersTest)
#include "tst_providers.moc"

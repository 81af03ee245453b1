// The test lists in the real window against qor-service: the home's entries
// lead to them, each tab shows its kind with the rows that kind asks for, the
// offline tab loads its own list, and "Start" on a live objective test opens
// the test page.
#include "exams/testprovider.h"
#include "exams/testrows.h"
#include "kit/navigator.h"
#include "root/appentry.h"
#include "root/myapp.h"
#include "support/qorservice.h"
#include "support/windowdriver.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

class TestListsTest : public QObject
{
    Q_OBJECT
    QorService service{{"--seed", "demo", "--enable-faults"}};
    QTemporaryDir profile;
    QQmlApplicationEngine engine;
    WindowDriver w;

    QQuickItem* labelled(const QString& objectName, const QString& label)
    {
        for (QQuickItem* item : itemtree::named(w.current(), objectName))
            if (item->property("label").toString() == label && item->isVisible())
                return item;
        return nullptr;
    }
    QQuickItem* row(const QString& exam) { return w.onPage("testRow:" + exam); }
    // A button of a row, when the row shows it.
    QQuickItem* button(const QString& exam, const char* name)
    {
        QQuickItem* r = row(exam);
        QQuickItem* b = r ? itemtree::firstNamed(r, name) : nullptr;
        return b && b->isVisible() ? b : nullptr;
    }
    void resize(int width) { w.window->resize(width, 760); }

private slots:
    void cleanup() { w.verifyNoScriptErrors(); }

    void initTestCase()
    {
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        QCOMPARE(appMain(&engine,
                         {"--profile", profile.path(), "--base-url", service.baseUrl(), "--client-key",
                          service.clientKey(), "--time-server", service.timeServer()}),
                 0);
        QVERIFY(w.attach(engine));
        resize(1280);
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("LoginWEB"), 15000);
        w.type(w.onPage("mobileField"), "9876543210");
        w.type(w.onPage("passwordField"), "student123");
        w.click(w.onPage("loginButton"));
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("dashboardWEB"), 10000);
    }

    void offlineTabLoadsItsList()
    {
        QTRY_VERIFY(labelled("shortcutCard", "Offline Tests"));
        w.click(labelled("shortcutCard", "Offline Tests"));
        QTRY_VERIFY_WITH_TIMEOUT(row("Physics Offline Test 1"), 10000);
        QVERIFY(w.onPage("offlineTestContainerWEB"));
        // Every offline row leads to paper, key and marks; the copy is a narrow button.
        QVERIFY(button("Physics Offline Test 1", "resultButton"));
        QVERIFY(button("Physics Offline Test 1", "answerKeyButton"));
        QVERIFY(!button("Physics Offline Test 1", "copyButton"));
        w.click(w.onPage("appBarBack"));
        QTRY_COMPARE(w.page(), QStringLiteral("dashboardWEB"));
    }

    void liveTabsShowTheirKinds()
    {
        QTRY_VERIFY(labelled("shortcutCard", "Live Tests"));
        w.click(labelled("shortcutCard", "Live Tests"));
        QTRY_VERIFY_WITH_TIMEOUT(row("Mechanics Weekly Quiz"), 10000);
        QVERIFY(w.onPage("testLiveWEB"));
        QVERIFY(button("Mechanics Weekly Quiz", "startButton"));

        w.click(labelled("sideTab", "Completed"));
        QTRY_VERIFY_WITH_TIMEOUT(row("Work and Energy Quiz"), 10000);
        QVERIFY(w.onPage("testCompletedWEB"));
        QVERIFY(!row("Mechanics Weekly Quiz"));
        QVERIFY(button("Work and Energy Quiz", "resultButton"));             // objective: its result
        QVERIFY(!itemtree::named(w.current(), "answerKeyButton").isEmpty()); // and the written ones

        w.click(labelled("sideTab", "Upcoming"));
        QTRY_VERIFY(w.onPage("upcomingTestWEB"));
        QTRY_VERIFY(!row("Work and Energy Quiz"));

        // The narrow page shows the same tab and list under its own tabs.
        resize(400);
        QTRY_VERIFY(w.onPage("liveIndex"));
        QTRY_VERIFY(w.onPage("testUpcoming"));
        resize(1280);
        QTRY_VERIFY(w.onPage("sideTabsTestIndex"));
        w.click(labelled("sideTab", "Live"));
        QTRY_VERIFY_WITH_TIMEOUT(button("Mechanics Weekly Quiz", "startButton"), 10000);
    }

    // A picked file that is no PDF never leaves; a PDF goes out with the
    // test's fields in order, and the reloaded list shows the copy instead.
    void uploadSendsOnlyAPdf()
    {
        TestProvider* tests = MyApp::instance()->provider<TestProvider>();
        TestRows* rows = MyApp::instance()->testRows();
        const QString exam = QStringLiteral("Laws of Motion Assignment");
        QTRY_VERIFY(button(exam, "uploadButton"));
        QString json;
        for (int i = 0; i < tests->tests()->rowCount(); ++i)
            if (tests->tests()->get(i).value("examName") == exam)
                json = tests->tests()->get(i).value("json").toString();
        QVERIFY(!json.isEmpty());
        const auto sent = [&] { return service.requests("/exam-save-copy").size(); };

        QTemporaryDir dir;
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile file(dir.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            return QUrl::fromLocalFile(file.fileName());
        };
        QVERIFY(!rows->upload(json, write("picture.pdf", "\x89PNG\r\n\x1a\n")));
        QCOMPARE(Navigator::instance()->messageBar()->text(), TestRows::notPdfMessage);
        QTest::qWait(300);
        QCOMPARE(sent(), 0);

        QVERIFY(rows->upload(json, write("copy.pdf", "%PDF-1.4\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n")));
        QTRY_COMPARE_WITH_TIMEOUT(sent(), 1, 10000);
        QStringList names;
        for (const QJsonValue& field : service.requests("/exam-save-copy").at(0)["fields"].toArray())
            names << field["name"].toString();
        QCOMPARE(names, QStringList({"token", "paper_copy", "subjective_test_id", "total_marks", "course_id"}));
        QTRY_VERIFY_WITH_TIMEOUT(button(exam, "copyButton"), 10000);
        QVERIFY(!button(exam, "uploadButton"));
    }

    void startOpensTheTestPage()
    {
        w.click(button("Mechanics Weekly Quiz", "startButton"));
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("ObjectiveTestWEB"), 10000);
        TestProvider* tests = MyApp::instance()->provider<TestProvider>();
        QCOMPARE(tests->liveTestName(), QStringLiteral("Mechanics Weekly Quiz"));
        QTRY_VERIFY(tests->countdownRunning());
    }
};

QTEST_MAIN(TestListsTest)
#include "tst_testlists.moc"

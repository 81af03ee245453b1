// The test lists in the real window against qor-service: the home's entries
// lead to them, each tab shows its kind with the rows that kind asks for, the
// offline tab loads its own list, and "Start" on a live objective test opens
// the test page.
#include "api/apiclient.h"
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
    QString text(const QString& objectName)
    {
        return w.onPage(objectName) ? w.onPage(objectName)->property("text").toString() : QString();
    }
    // The list's record of a test, as its row hands it over.
    AllTestRes testRecord(const QString& exam)
    {
        TestProvider* tests = MyApp::instance()->provider<TestProvider>();
        for (int i = 0; i < tests->tests()->rowCount(); ++i)
            if (tests->tests()->get(i).value("examName") == exam)
                return tests->tests()->get(i).value("test").value<AllTestRes>();
        return {};
    }
    // Scrolls the list until the test's row is in view, as a user would.
    void scrollTo(const QString& exam)
    {
        TestProvider* tests = MyApp::instance()->provider<TestProvider>();
        for (int i = 0; i < tests->tests()->rowCount(); ++i)
            if (tests->tests()->get(i).value("examName") == exam)
                QMetaObject::invokeMethod(w.onPage("testList"), "positionViewAtIndex", Q_ARG(int, i),
                                          Q_ARG(int, 4 /* ListView.Contain */));
    }
    // The marks of each option of the question on the solutions page.
    QStringList optionMarks()
    {
        QStringList marks;
        for (int i = 0; QQuickItem* option = w.onPage("solutionOption" + QString::number(i)); ++i)
            marks << option->property("mark").toString();
        return marks;
    }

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

        // Offline marks come without a checked-copy button.
        w.click(button("Physics Offline Test 1", "resultButton"));
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("TestMarks"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(text("marks_Obtained Marks"), QStringLiteral("78"), 10000);
        QCOMPARE(text("marks_Total Marks"), QStringLiteral("100"));
        QCOMPARE(text("remark"), QStringLiteral("Remark: Strong on mechanics; revise optics."));
        QVERIFY(!w.onPage("checkedCopy"));
        w.click(w.onPage("appBarBack"));
        QTRY_VERIFY(w.onPage("offlineTestContainerWEB"));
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
        const AllTestRes json = testRecord(exam);
        QCOMPARE(json.examName.value_or(""), exam);
        const auto sent = [&] { return service.requests("/exam-save-copy").size(); };

        QTemporaryDir dir;
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile file(dir.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            return QUrl::fromLocalFile(file.fileName());
        };
        // Cancelling the file dialog sends nothing.
        QObject* picker = nullptr;
        for (QObject* child : row(exam)->findChildren<QObject*>())
            if (QByteArray(child->metaObject()->className()).contains("FileDialog"))
                picker = child;
        QVERIFY(picker);
        scrollTo(exam);
        w.click(button(exam, "uploadButton"));
        QTRY_VERIFY(picker->property("visible").toBool());
        QMetaObject::invokeMethod(picker, "reject");
        QTRY_VERIFY(!picker->property("visible").toBool());

        QVERIFY(!rows->upload(json, write("picture.pdf", "\x89PNG\r\n\x1a\n")));
        QCOMPARE(Navigator::instance()->messageBar()->text(), TestRows::notPdfMessage);
        QTest::qWait(300);
        QCOMPARE(sent(), 0);

        // A copy whose sending breaks off is reported, changes nothing, and can go again.
        const QUrl copy = write("copy.pdf", "%PDF-1.4\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n");
        QVERIFY(service.injectFault("/exam-save-copy", "drop", 1));
        QVERIFY(rows->upload(json, copy));
        QTRY_VERIFY_WITH_TIMEOUT(Navigator::instance()->messageBar()->text() != TestRows::notPdfMessage, 10000);
        QVERIFY(!Navigator::instance()->messageBar()->text().isEmpty());
        QTRY_COMPARE(tests->status(), Status::loaded);
        QCOMPARE(sent(), 1); // it arrived, and the connection broke before the reply
        QVERIFY(button(exam, "uploadButton"));
        QVERIFY(!button(exam, "copyButton"));
        rows->reload(TestRows::live);
        QTRY_COMPARE(tests->status(), Status::loaded);
        QTRY_VERIFY(button(exam, "uploadButton"));

        // The progress dialog counts the copy out to 100 %, then goes.
        QList<int> percents;
        connect(ApiClient::instance(), &ApiClient::sentPercentChanged, this,
                [&] { percents << ApiClient::instance()->sentPercent(); });
        QVERIFY(rows->upload(json, copy));
        QTRY_COMPARE_WITH_TIMEOUT(sent(), 2, 10000);
        QTRY_COMPARE(percents.value(percents.size() - 1), -1);
        QCOMPARE(percents.first(), 0);
        QVERIFY(percents.contains(100));
        QStringList names;
        for (const QJsonValue& field : service.requests("/exam-save-copy").at(0)["fields"].toArray())
            names << field["name"].toString();
        QCOMPARE(names, QStringList({"token", "paper_copy", "subjective_test_id", "total_marks", "course_id"}));
        // The file goes out under its own name, whole.
        const QJsonObject file = service.requests("/exam-save-copy").at(0)["fields"].toArray().at(1).toObject();
        QCOMPARE(file["file_name"].toString(), QStringLiteral("copy.pdf"));
        QCOMPARE(file["size"].toInteger(), QFileInfo(copy.toLocalFile()).size());
        QTRY_VERIFY_WITH_TIMEOUT(button(exam, "copyButton"), 10000);
        QVERIFY(!button(exam, "uploadButton"));
    }

    // A completed objective test: its result with the leaderboard, then the
    // solutions with the right option green and a wrong choice red.
    void resultAndSolutions()
    {
        w.click(labelled("sideTab", "Completed"));
        QTRY_VERIFY_WITH_TIMEOUT(button("Chemical Equilibrium Test", "resultButton"), 10000);
        w.click(button("Chemical Equilibrium Test", "resultButton"));
        QTRY_COMPARE(w.page(), QStringLiteral("ObjectiveResultPageWEB"));
        QTRY_COMPARE_WITH_TIMEOUT(text("resultTestName"), QStringLiteral("Chemical Equilibrium Test"), 10000);
        QCOMPARE(text("result_score"), QStringLiteral("15/20"));
        QCOMPARE(text("figureValue_Percentile"), QStringLiteral("75%"));
        QCOMPARE(text("figureValue_Percentage"), QStringLiteral("75%"));
        QCOMPARE(text("barValue_Accuracy"), QStringLiteral("75%"));
        // The leaderboard is the page's list: scrolled to its end, all three rows show.
        QQuickItem* page = w.onPage("resultContent");
        QCOMPARE(page->property("count").toInt(), 3);
        QVERIFY(w.onPage("leaderboardHeader"));
        QMetaObject::invokeMethod(page, "positionViewAtEnd");
        QTRY_COMPARE(itemtree::named(w.current(), "leaderboardRow").size(), 3);
        QMetaObject::invokeMethod(page, "positionViewAtBeginning");

        // The holder's list changes under the open page (a finished test
        // reloads the live list): the solutions are still this test's.
        TestProvider* tests = MyApp::instance()->provider<TestProvider>();
        MyApp::instance()->testRows()->reload(TestRows::live);
        QTRY_COMPARE_WITH_TIMEOUT(tests->listKind(), QStringLiteral("live"), 10000);
        QTRY_COMPARE(tests->status(), Status::loaded);
        w.click(w.onPage("viewSolution"));
        QTRY_COMPARE(w.page(), QStringLiteral("ObjectiveResultSolutionIndexWEB"));
        QCOMPARE(text("appBarTitle"), QStringLiteral("Chemical Equilibrium Test"));
        QCOMPARE(optionMarks(), QStringList({"other", "right", "other", "other"}));
        w.click(w.onPage("nextButton"));
        w.click(w.onPage("nextButton"));
        QTRY_COMPARE(text("questionCounter"), QStringLiteral("Questions 3/5"));
        QCOMPARE(optionMarks(), QStringList({"wrong", "right", "other", "other"}));
        w.click(w.onPage("goBackButton"));
        QTRY_COMPARE(w.page(), QStringLiteral("ObjectiveResultPageWEB"));
        w.click(w.onPage("appBarBack"));
        QTRY_VERIFY(w.onPage("sideTabsTestIndex"));
        // Back on the completed tab, which shows the live list's rows under no list.
        QVERIFY(!button("Organic Chemistry Written Test", "resultButton"));
        MyApp::instance()->testRows()->reload(TestRows::completed);
    }

    // A written test's marks: "Checked Copy" opens the copy, or says there is none.
    void writtenMarks()
    {
        QTRY_VERIFY_WITH_TIMEOUT(button("Organic Chemistry Written Test", "resultButton"), 10000);
        w.click(button("Organic Chemistry Written Test", "resultButton"));
        QTRY_COMPARE(w.page(), QStringLiteral("TestMarks"));
        QTRY_COMPARE_WITH_TIMEOUT(text("marks_Obtained Marks"), QStringLiteral("31"), 10000);
        QCOMPARE(text("marksTestName"), QStringLiteral("Organic Chemistry Written Test"));
        // Asked again once the holder holds another list: the same test's marks.
        TestProvider* tests = MyApp::instance()->provider<TestProvider>();
        MyApp::instance()->testRows()->reload(TestRows::offline);
        QTRY_COMPARE_WITH_TIMEOUT(tests->listKind(), QStringLiteral("offline"), 10000);
        QTRY_COMPARE(tests->status(), Status::loaded);
        const qsizetype asked = service.requests("/exam-student-marks").size();
        QVERIFY(QMetaObject::invokeMethod(w.current(), "load"));
        QTRY_COMPARE_WITH_TIMEOUT(service.requests("/exam-student-marks").size(), asked + 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(text("marks_Obtained Marks"), QStringLiteral("31"), 10000);
        QCOMPARE(text("marksTestName"), QStringLiteral("Organic Chemistry Written Test"));
        w.click(w.onPage("checkedCopy"));
        QTRY_COMPARE(Navigator::instance()->messageBar()->text(), TestRows::copyNotFoundMessage);
        QCOMPARE(w.page(), QStringLiteral("TestMarks"));
        w.click(w.onPage("appBarBack"));
        QTRY_VERIFY(w.onPage("sideTabsTestIndex"));

        MyApp::instance()->testRows()->reload(TestRows::completed);
        QTRY_COMPARE_WITH_TIMEOUT(tests->listKind(), QStringLiteral("completed"), 10000);
        QTRY_COMPARE(tests->status(), Status::loaded);
        MyApp::instance()->testRows()->press(TestRows::completed, testRecord("Kinematics Written Test"),
                                             TestRows::result, true);
        QTRY_COMPARE(w.page(), QStringLiteral("TestMarks"));
        QTRY_COMPARE_WITH_TIMEOUT(text("marks_Obtained Marks"), QStringLiteral("42"), 10000);
        // "Checked Copy" opens the web-view PDF page (not loaded here: it needs a
        // display of its own) on the service's copy.
        const TestRows::Action open = TestRows::checkedCopyAction(MyApp::instance()->provider<TestProvider>()->marks());
        QCOMPARE(open.screen, QStringLiteral("PDFViewWEB"));
        QVERIFY(open.properties.value("address").toString().startsWith(service.origin() + "/files/"));
        w.click(w.onPage("appBarBack"));
        QTRY_VERIFY(w.onPage("sideTabsTestIndex"));
        w.click(labelled("sideTab", "Live"));
    }

    void startOpensTheTestPage()
    {
        QTRY_VERIFY_WITH_TIMEOUT(button("Mechanics Weekly Quiz", "startButton"), 10000);
        w.click(button("Mechanics Weekly Quiz", "startButton"));
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("ObjectiveTestWEB"), 10000);
        TestProvider* tests = MyApp::instance()->provider<TestProvider>();
        QCOMPARE(tests->liveTestName(), QStringLiteral("Mechanics Weekly Quiz"));
        QTRY_VERIFY(tests->countdownRunning());
    }
};

QTEST_MAIN(TestListsTest)
#include "tst_testlists.moc"

// The test lists' decisions: which row each test gets, what a row shows and
// offers, where its buttons lead (or what they say instead), when a list has
// something to show, and the answer copy's check and form.
#include "../support/modelsnapshot.h"
#include "exams/testrows.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// addColumn and QFETCH store cells by metatype, so this declaration lets listState's table carry
// PageState::Value. The macro has to stand at global scope, which is why it comes before the
// unnamed namespace.
Q_DECLARE_METATYPE(PageState::Value)

namespace {

// Stands for a member the service did not send. The tables' columns hold plain QString, and an
// empty string is a case of its own there (sent, but empty), so absence needs a text that no row
// uses as a real value.
const QString kAbsent = QStringLiteral("<absent>");

// Turns a table cell into the member's value: kAbsent becomes nullopt, while "" stays a present,
// empty string. Rows such as "completed paper empty" and "completed paper absent" expect different
// results and depend on that difference.
std::optional<QString> optionalText(const QString& value)
{
    return value == kAbsent ? std::nullopt : std::optional<QString>(value);
}

// Same idea for numbers: a negative cell means absent. Zero has to stay a real value, since
// alreadySubmitted 0 is the case that allows a start; -1 gives nullopt, 0 gives 0.
std::optional<qint64> optionalNumber(int value)
{
    return value < 0 ? std::nullopt : std::optional<qint64>(value);
}

// The base record the table tests start from: a written test (type 1) with all three document
// addresses filled in. Each test then changes just the members it is about, so a row's result can
// be put down to that change. Expected values elsewhere repeat these literals (41, 7, 80 and the
// addresses), so editing one here means editing them too.
AllTestRes writtenTest()
{
    AllTestRes test;
    test.examName = QStringLiteral("Optics Paper");
    test.examId = 41;
    test.examType = 1;
    test.courseName = QStringLiteral("JEE Physics");
    test.courseId = 7;
    test.startTime = QStringLiteral("10 Jan 2026 10:00 AM");
    test.endTime = QStringLiteral("10 Jan 2026 12:00 PM");
    test.questionPaper = QStringLiteral("http://host/paper.pdf");
    test.answerKey = QStringLiteral("http://host/key.pdf");
    test.copyPath = QStringLiteral("http://host/copy.pdf");
    test.totalMarks = 80;
    return test;
}

// A reply the service sent, as recorded in tests/data/testrecords.
QJsonObject recordedReply(const QString& name)
{
    // The data folder comes from the environment, so the run needs QOR_TEST_DATA set. Without it
    // the path starts at "/testrecords/" and the open below is what stops the run.
    QFile file(qEnvironmentVariable("QOR_TEST_DATA") + QStringLiteral("/testrecords/") + name);
    // qFatal rather than QVERIFY: QVERIFY leaves with a bare return, which does not compile in a
    // function that returns a value. The price is that a missing fixture aborts the whole run, not
    // one row.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture missing");
    // Text that does not parse gives an empty object here; the caller's check of "status" then
    // fails, because a missing key reads as false.
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

// Qt Test runs each private slot as a test and pairs a slot with the one of the same name plus
// _data, which fills its table; the slot then runs once per row. QTEST(actual, "column") compares
// with that column of the current row, so the column names in quotes must match those given to
// addColumn.
class TestRowsTest : public QObject
{
    Q_OBJECT
private slots:
    // Every list the service sends, as its rows show it: a changed role, text
    // rule or row choice shows against the snapshot beside the reply.
    void recordedListsMakeTheirRows_data()
    {
        // The fixture name does double duty: with ".json" it is the reply to read, with
        // ".model.txt" the snapshot to compare with. A new list needs both files under the same
        // base name.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<TestRows::List>("list");
        QTest::newRow("live") << "examlist_live" << TestRows::live;
        QTest::newRow("upcoming") << "examlist_upcoming" << TestRows::upcoming;
        QTest::newRow("completed") << "examlist_completed" << TestRows::completed;
        QTest::newRow("offline") << "offlinetests" << TestRows::offline;
    }
    void recordedListsMakeTheirRows()
    {
        QFETCH(QString, fixture);
        QFETCH(TestRows::List, list);
        const QJsonObject reply = recordedReply(fixture + ".json");
        QVERIFY(reply["status"].toBool());
        const QList<AllTestRes> tests = record::listFromJson<AllTestRes>(reply["data"]);
        // Without this an empty list would go on to be compared as a model with no rows, and no
        // row rule would be exercised.
        QVERIFY(!tests.isEmpty());
        RecordModel<TestRow> model;
        // Attached before setRecords so that it sees the model change from empty to filled and can
        // check the signals sent on the way. The QtTest mode turns a broken model rule into a
        // failure of this test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRecords(TestRows::rowsOf(list, tests));
        // The comparison covers the model's text as a whole, so an intended change of any row
        // needs the snapshot updated with it. The message is passed to QVERIFY2 so that a mismatch
        // explains itself in the log.
        const auto result
            = modelsnapshot::compare(modelsnapshot::text(fixture, model),
                                     qEnvironmentVariable("QOR_TEST_DATA") + "/testrecords/" + fixture + ".model.txt");
        QVERIFY2(result.same, qPrintable(result.message));
    }

    void rowByListAndKind_data()
    {
        // Type 2 alone picks the objective component; 1, 3 and an absent type all fall to the
        // written one, so upcoming with 3 gives ItemUpcoming. The offline list does not look at
        // the type: 1 and 2 both give ItemCompleted.
        QTest::addColumn<TestRows::List>("list");
        QTest::addColumn<int>("examType"); // -1: absent
        QTest::addColumn<QString>("component");
        using L = TestRows::List;
        QTest::newRow("live objective") << L::live << 2 << "ItemLiveObj";
        QTest::newRow("live written") << L::live << 1 << "ItemLive";
        QTest::newRow("live no kind is written") << L::live << -1 << "ItemLive";
        QTest::newRow("upcoming objective") << L::upcoming << 2 << "ObjectiveResultIndex";
        QTest::newRow("upcoming written") << L::upcoming << 3 << "ItemUpcoming";
        QTest::newRow("completed objective") << L::completed << 2 << "ObjectiveResultIndex";
        QTest::newRow("completed written") << L::completed << 1 << "ItemCompleted";
        QTest::newRow("offline objective") << L::offline << 2 << "ItemCompleted";
        QTest::newRow("offline written") << L::offline << 1 << "ItemCompleted";
    }
    void rowByListAndKind()
    {
        QFETCH(TestRows::List, list);
        QFETCH(int, examType);
        QFETCH(QString, component);
        AllTestRes test = writtenTest();
        test.examType = optionalNumber(examType);
        const TestRow row = TestRows::row(list, test);
        QCOMPARE(row.kind, component);
        QCOMPARE(row.list, int(list));
        // The row carries the full record, not just its display texts, and must hand it on
        // unchanged.
        QCOMPARE(row.test, test);
        // The list a holder names comes back as the same list.
        QCOMPARE(TestRows::listKind(TestRows::listName(list)), list);
        // An unknown name must give no list at all, instead of falling back to one of the four.
        QCOMPARE(TestRows::listKind("nowhere"), std::nullopt);
    }

    // "Start" only for 0, the message only for 1; the written row's copy
    // button goes with the message.
    void liveRowBySubmission_data()
    {
        // canStart and submitted are not opposites. With 2 or with no value both are false, so the
        // row offers neither the start nor the message; code that derives one flag from the other
        // would break those rows.
        QTest::addColumn<int>("examType");
        QTest::addColumn<int>("alreadySubmitted"); // -1: absent
        QTest::addColumn<bool>("canStart");
        QTest::addColumn<bool>("submitted");
        // Both kinds run through the same four values, making eight rows, because the submission
        // rule must not depend on the component chosen. Objective comes first.
        for (int type : {2, 1}) {
            // A QByteArray, not a plain literal, so that + below joins the texts into a row name
            // such as "written absent".
            const QByteArray kind = type == 2 ? "objective" : "written";
            QTest::newRow(kind + " open") << type << 0 << true << false;
            QTest::newRow(kind + " submitted") << type << 1 << false << true;
            QTest::newRow(kind + " other value") << type << 2 << false << false;
            QTest::newRow(kind + " absent") << type << -1 << false << false;
        }
    }
    void liveRowBySubmission()
    {
        QFETCH(int, examType);
        QFETCH(int, alreadySubmitted);
        AllTestRes test = writtenTest();
        test.examType = examType;
        test.alreadySubmitted = optionalNumber(alreadySubmitted);
        test.alreadySubmittedMsg = QStringLiteral("You have already submitted this test.");
        const TestRow row = TestRows::row(TestRows::List::live, test);
        QTEST(row.canStart, "canStart");
        QTEST(row.submitted, "submitted");
        // The message is copied into the row whatever the state, even when the test can still be
        // started. A view therefore has to look at submitted, not at whether the text is empty,
        // before it shows the message.
        QCOMPARE(row.submittedMessage, *test.alreadySubmittedMsg);
    }

    void rowLines_data()
    {
        // Three rules meet here. A live row keeps "Start : " when the time is absent, while a
        // completed one drops the line. The exam date appears in offline rows alone: live and
        // completed rows given "1 Jan" still have an empty date line. The name is bold in all
        // offline rows, and in upcoming and completed rows of type 2, but not in live rows, even
        // of type 2.
        QTest::addColumn<TestRows::List>("list");
        QTest::addColumn<int>("examType");
        QTest::addColumn<QString>("startTime");
        QTest::addColumn<QString>("examDate");
        QTest::addColumn<QString>("startLine");
        QTest::addColumn<QString>("examDateLine");
        QTest::addColumn<bool>("nameBold");
        QTest::addColumn<bool>("showResult");
        using L = TestRows::List;
        QTest::newRow("live keeps the label") << L::live << 1 << kAbsent << "1 Jan"
                                              << "Start : "
                                              << "" << false << false;
        QTest::newRow("live with start") << L::live << 2 << "9 AM" << kAbsent << "Start : 9 AM"
                                         << "" << false << false;
        QTest::newRow("upcoming objective bold") << L::upcoming << 2 << "9 AM" << kAbsent << "Start : 9 AM"
                                                 << "" << true << false;
        QTest::newRow("completed drops absent") << L::completed << 1 << kAbsent << "1 Jan"
                                                << ""
                                                << "" << false << true;
        QTest::newRow("completed objective result") << L::completed << 2 << "9 AM" << kAbsent << "Start : 9 AM"
                                                    << "" << true << true;
        QTest::newRow("offline with date") << L::offline << 1 << "9 AM"
                                           << "1 Jan"
                                           << "Start : 9 AM"
                                           << "Exam Date : 1 Jan" << true << false;
        QTest::newRow("offline without date") << L::offline << 2 << "9 AM" << kAbsent << "Start : 9 AM"
                                              << "" << true << false;
        // Sent but empty keeps the label, "Exam Date : ", whereas the absent date in the row above
        // removes the line. Testing the text for emptiness instead of testing for presence would
        // merge the two.
        QTest::newRow("offline empty date") << L::offline << 1 << "9 AM"
                                            << ""
                                            << "Start : 9 AM"
                                            << "Exam Date : " << true << false;
    }
    void rowLines()
    {
        QFETCH(TestRows::List, list);
        QFETCH(int, examType);
        QFETCH(QString, startTime);
        QFETCH(QString, examDate);
        AllTestRes test = writtenTest();
        test.examType = examType;
        test.startTime = optionalText(startTime);
        test.examDate = optionalText(examDate);
        // Cleared for all rows: an absent course name must come out as empty text, checked at the
        // end. QCOMPARE treats a null and an empty QString as equal.
        test.courseName.reset();
        const TestRow row = TestRows::row(list, test);
        QTEST(row.startLine, "startLine");
        QTEST(row.examDateLine, "examDateLine");
        QTEST(row.examNameBold, "nameBold");
        QTEST(row.showResult, "showResult");
        QCOMPARE(row.courseName, QString());
    }

    void listState_data()
    {
        // The list changes the provider's state in one situation, empty: completed turns it into
        // content, the other three into error. Loading, content and error pass through as they
        // are.
        QTest::addColumn<TestRows::List>("list");
        QTest::addColumn<PageState::Value>("provider");
        QTest::addColumn<PageState::Value>("shown");
        using L = TestRows::List;
        QTest::newRow("empty completed is an empty column") << L::completed << PageState::empty << PageState::content;
        QTest::newRow("empty live is a failure") << L::live << PageState::empty << PageState::error;
        QTest::newRow("empty upcoming is a failure") << L::upcoming << PageState::empty << PageState::error;
        QTest::newRow("empty offline is a failure") << L::offline << PageState::empty << PageState::error;
        QTest::newRow("failed completed") << L::completed << PageState::error << PageState::error;
        QTest::newRow("loading") << L::live << PageState::loading << PageState::loading;
        QTest::newRow("content") << L::offline << PageState::content << PageState::content;
    }
    void listState()
    {
        QFETCH(TestRows::List, list);
        QFETCH(PageState::Value, provider);
        QTEST(TestRows::pageState(list, provider), "shown");
    }

    void buttons_data()
    {
        // Each row presses one button on the base record, after at most one member has been
        // changed. An empty screen means that nothing opens and the message says why; where a
        // screen is named, the message is empty. For example, a completed test with question_paper
        // set to "" gives no screen and "No question paper is attached.", but with it absent gives
        // PDFViewWEB and no message.
        QTest::addColumn<TestRows::List>("list");
        QTest::addColumn<int>("examType");
        QTest::addColumn<TestRows::Button>("button");
        QTest::addColumn<bool>("wide");
        // Needed beside value because "" is itself a value under test: an empty field means leave
        // the record alone, while a named field with an empty value means set that member to "".
        QTest::addColumn<QString>("field"); // the member set to `value` first
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("address"); // the viewer's address, when one opens
        QTest::addColumn<bool>("slideUp");
        QTest::addColumn<QString>("message");
        using L = TestRows::List;
        const QString paper = "http://host/paper.pdf";
        const QString none = "No question paper is attached.";
        const QString noKey = "No answer key is attached.";
        const QString noCopy = "No copy is attached.";
        // Completed and offline: an empty address says so, an absent one opens nothing in the viewer.
        QTest::newRow("completed paper") << L::completed << 1 << TestRows::paper << true << ""
                                         << ""
                                         << "PDFViewWEB" << paper << false << "";
        QTest::newRow("completed paper empty") << L::completed << 1 << TestRows::paper << true << "question_paper"
                                               << ""
                                               << ""
                                               << "" << false << none;
        QTest::newRow("completed paper absent")
            << L::completed << 1 << TestRows::paper << true << "question_paper" << kAbsent << "PDFViewWEB"
            << "" << false << "";
        QTest::newRow("offline key empty") << L::offline << 2 << TestRows::answerKey << false << "answer_key"
                                           << ""
                                           << ""
                                           << "" << false << noKey;
        QTest::newRow("completed key") << L::completed << 1 << TestRows::answerKey << false << ""
                                       << ""
                                       << "PDFViewWEB"
                                       << "http://host/key.pdf" << false << "";
        QTest::newRow("completed key absent")
            << L::completed << 1 << TestRows::answerKey << true << "answer_key" << kAbsent << "PDFViewWEB"
            << "" << false << "";
        // The narrow copy refuses absent and empty alike.
        QTest::newRow("copy absent") << L::completed << 1 << TestRows::copy << false << "copy_path" << kAbsent << ""
                                     << "" << false << noCopy;
        QTest::newRow("copy empty") << L::offline << 1 << TestRows::copy << false << "copy_path"
                                    << ""
                                    << ""
                                    << "" << false << noCopy;
        QTest::newRow("copy") << L::offline << 1 << TestRows::copy << false << ""
                              << ""
                              << "PDFViewWEB"
                              << "http://host/copy.pdf" << false << "";
        // Live written rows never refuse: the viewer opens with whatever came.
        QTest::newRow("live paper wide") << L::live << 1 << TestRows::paper << true << ""
                                         << ""
                                         << "PDFViewWEB" << paper << false << "";
        QTest::newRow("live paper empty") << L::live << 1 << TestRows::paper << true << "question_paper"
                                          << ""
                                          << "PDFViewWEB"
                                          << "" << false << "";
        // The one case here that leaves PDFViewWEB: a narrow live paper opens CommaonPdfViewer and
        // slides up. The wide row above has the same record and address, so width alone decides.
        QTest::newRow("live paper narrow") << L::live << 1 << TestRows::paper << false << ""
                                           << ""
                                           << "CommaonPdfViewer" << paper << true << "";
        QTest::newRow("live copy narrow")
            << L::live << 1 << TestRows::copy << false << "copy_path" << kAbsent << "PDFViewWEB"
            << "" << false << "";
    }
    void buttons()
    {
        QFETCH(TestRows::List, list);
        QFETCH(int, examType);
        QFETCH(TestRows::Button, button);
        QFETCH(bool, wide);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, screen);
        QFETCH(QString, address);
        AllTestRes test = writtenTest();
        test.examType = examType;
        // A name outside these three changes nothing and the row would run on the full record, so
        // a table row for another member needs its own branch here.
        if (field == "question_paper")
            test.questionPaper = optionalText(value);
        else if (field == "answer_key")
            test.answerKey = optionalText(value);
        else if (field == "copy_path")
            test.copyPath = optionalText(value);
        const TestRows::Action action = TestRows::buttonAction(list, test, button, wide);
        QCOMPARE(action.screen, screen);
        QTEST(action.slideUp, "slideUp");
        QTEST(action.message, "message");
        // The address is looked at just when a page opens. For an absent member the expected ""
        // matches both a missing property and an empty one, since toString() on an invalid
        // QVariant gives an empty string.
        if (!screen.isEmpty())
            QCOMPARE(action.properties.value("address").toString(), address);
        // This viewer also takes a title, the exam name. The dereference relies on writtenTest
        // having set it.
        if (screen == "CommaonPdfViewer")
            QCOMPARE(action.properties.value("pdfTitle").toString(), *test.examName);
    }

    // "Result": the marks (offline ones in the offline list, whatever the
    // kind), or an objective test's result page.
    void result_data()
    {
        QTest::addColumn<TestRows::List>("list");
        QTest::addColumn<int>("examType");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("slideUp");
        // A QVariant instead of a bool, because three outcomes must be told apart: passed as
        // false, passed as true, and not passed. For a missing key value() returns an invalid
        // QVariant, which equals the QVariant() in the last two rows.
        QTest::addColumn<QVariant>("offline"); // invalid: not passed
        using L = TestRows::List;
        QTest::newRow("completed written") << L::completed << 1 << true << "TestMarks" << true << QVariant(false);
        QTest::newRow("offline written") << L::offline << 1 << false << "TestMarks" << true << QVariant(true);
        QTest::newRow("offline objective") << L::offline << 2 << true << "TestMarks" << true << QVariant(true);
        // Width matters just for the objective result page; it picks between two screens, and
        // neither slides up. The offline objective row above goes to TestMarks although it is wide
        // and of type 2, so the list is decided before the kind.
        QTest::newRow("completed objective wide")
            << L::completed << 2 << true << "ObjectiveResultPageWEB" << false << QVariant();
        QTest::newRow("completed objective narrow")
            << L::completed << 2 << false << "ObjectiveResultPage" << false << QVariant();
    }
    void result()
    {
        QFETCH(TestRows::List, list);
        QFETCH(int, examType);
        QFETCH(bool, wide);
        QFETCH(QVariant, offline);
        AllTestRes test = writtenTest();
        test.examType = examType;
        const TestRows::Action action = TestRows::buttonAction(list, test, TestRows::result, wide);
        QTEST(action.screen, "screen");
        QTEST(action.slideUp, "slideUp");
        QCOMPARE(action.message, QString());
        QCOMPARE(action.properties.value("offline"), offline);
        // The page gets the id it finds its test by, never the record.
        QVERIFY(!action.properties.contains("test"));
        // The key's name depends on the screen: TestMarks reads testId, the objective pages
        // examId. The expected number comes from pageId, so this line holds the action and pageId
        // to the same id; a page opened under one id but looked up under another would not find
        // its test.
        const QString id = action.screen == "TestMarks" ? "testId" : "examId";
        QCOMPARE(action.properties.value(id).toLongLong(), TestRows::pageId(list, test));
    }

    void pdfCheck_data()
    {
        // The mark is the five bytes "%PDF-" at the very start, in that case. Four bytes are too
        // few, one leading space is enough to refuse, and nothing after the mark is needed:
        // "%PDF-" alone passes.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("pdf");
        QTest::newRow("pdf") << QByteArray("%PDF-1.7\n%\xe2\xe3\xcf\xd3\n1 0 obj") << true;
        QTest::newRow("header only") << QByteArray("%PDF-") << true;
        QTest::newRow("short") << QByteArray("%PDF") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("picture") << QByteArray("\x89PNG\r\n\x1a\n") << false;
        QTest::newRow("pdf later in the file") << QByteArray(" %PDF-1.4") << false;
        QTest::newRow("lower case") << QByteArray("%pdf-1.4") << false;
    }
    void pdfCheck()
    {
        QFETCH(QByteArray, content);
        // Declared before the file so that it is destroyed after it; the folder and its content
        // are removed when dir goes out of scope.
        QTemporaryDir dir;
        const QString path = dir.filePath("copy.pdf");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // looksLikePdf gets the path, not this object, so the buffered bytes must reach the disk
        // first. Without the close it could read an empty file and the true rows would fail.
        file.close();
        QTEST(TestRows::looksLikePdf(path), "pdf");
    }
    void pdfCheckMissingFile()
    {
        QTemporaryDir dir;
        QVERIFY(!TestRows::looksLikePdf(dir.filePath("gone.pdf")));
        // The path exists but cannot be read as a file, which must give false just like a path
        // that does not exist.
        QVERIFY(!TestRows::looksLikePdf(dir.path())); // a folder
    }

    void uploadForm()
    {
        const AllTestRes test = writtenTest();
        // The space in the path is deliberate: the file part must carry the path exactly as given,
        // not encoded or cut.
        const Form form = TestRows::uploadForm("tok", test, "/tmp/answer copy.pdf");
        const QList<Form::Part> parts = form.parts();
        QStringList names;
        for (const Form::Part& part : parts)
            names << part.name;
        // Fixes the part names and their order. It also guards the indexing below: QCOMPARE
        // returns on a mismatch, so parts[4] is not reached unless there are five parts.
        QCOMPARE(names, QStringList({"token", "paper_copy", "subjective_test_id", "total_marks", "course_id"}));
        QCOMPARE(parts[0].text, QStringLiteral("tok"));
        QCOMPARE(parts[1].filePath, std::optional<QString>("/tmp/answer copy.pdf"));
        QCOMPARE(parts[2].text, QStringLiteral("41")); // the exam id, not the record number
        QCOMPARE(parts[3].text, QStringLiteral("80"));
        QCOMPARE(parts[4].text, QStringLiteral("7"));
        // A part is either text or a file. Text parts must leave filePath unset, since a set one
        // would mark them as something to read from disk.
        QVERIFY(!parts[0].filePath && !parts[2].filePath);
    }
};

// Runs with a QCoreApplication, so no display is needed. The .moc include after it is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRowsTest)
#include "tst_testrows.moc"

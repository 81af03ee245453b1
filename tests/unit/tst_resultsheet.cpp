// What the result, solutions and marks pages say: every figure as the service
// sent it, the option marks of a checked question, and the marks request.
#include "../support/modelsnapshot.h"
#include "core/displaytext.h"
#include "exams/resultsheet.h"
#include "exams/solutionssheet.h"
#include "exams/testprovider.h"
#include "exams/testrows.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// A reply the service sent, as recorded in tests/data/testrecords.
QJsonObject recordedReply(const QString& name)
{
    // The folder comes from the environment variable QOR_TEST_DATA, which has to be set when the
    // test is run. A file that cannot be opened ends the whole run through qFatal, since a helper
    // that returns a value cannot fail just the current test.
    QFile file(qEnvironmentVariable("QOR_TEST_DATA") + QStringLiteral("/testrecords/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture missing");
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The text of a record list as its model shows it, the model tested on the way.
template <class R> QString modelText(const QString& title, const QList<R>& records)
{
    // The model lives only as long as this call; the text is taken from it before it goes. The
    // tester is attached before the rows are set, so the fill itself is checked too.
    RecordModel<R> model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setRecords(records);
    return modelsnapshot::text(title, model);
}

// Builds a question with the options 11, 12 and 13, of which 12 is right. The submitted answer is
// passed as raw JSON because the tests need it as a number, as text, as null and as undefined.
QuestionSetElementRes checkedQuestion(QJsonValue submitted)
{
    QuestionSetElementRes question;
    question.question = QStringLiteral("Which is a vector?");
    question.answerId = 12;
    question.submittedAnswerId = submitted;
    for (qint64 id : {11, 12, 13}) {
        OptionRes option;
        option.questionBankOptionId = id;
        option.value = QStringLiteral("option %1").arg(id);
        question.options.append(option);
    }
    return question;
}

// Turns the marks into words, one for each option in order, so a failed comparison shows readable
// text and not enum numbers.
QStringList marks(const QuestionSetElementRes& question)
{
    QStringList out;
    for (const OptionRes& option : question.options) {
        switch (resultsheet::optionMark(question, option)) {
        case resultsheet::OptionMark::right:
            out << "right";
            break;
        case resultsheet::OptionMark::wrong:
            out << "wrong";
            break;
        case resultsheet::OptionMark::other:
            out << "other";
            break;
        }
    }
    return out;
}

} // namespace

class ResultSheetTest : public QObject
{
    Q_OBJECT
private slots:
    // The result, solutions and marks replies the service sends, as their
    // pages' lists show them: a changed role or text rule shows against the
    // snapshot beside the reply.
    void recordedRepliesMakeTheirModels_data()
    {
        // Each name serves twice: for the recorded reply and, with another ending, for the
        // snapshot it is compared with. The start of the name also decides how the reply is read,
        // so a new fixture has to fit one of the branches below or be given its own.
        QTest::addColumn<QString>("fixture");
        for (const char* name : {"objectivequestionresult_10", "examlist_completed", "examstudentmarks_11",
                                 "examstudentmarks_12", "offlinetestsresult_1"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void recordedRepliesMakeTheirModels()
    {
        QFETCH(QString, fixture);
        const QJsonObject reply = recordedReply(fixture + ".json");
        // Makes sure that the fixture is a successful reply before its "data" is used.
        QVERIFY(reply["status"].toBool());
        QString out;
        if (fixture.startsWith("objectivequestionresult")) {
            const ObjectiveResultRes result = ObjectiveResultRes::fromJson(reply["data"].toObject());
            // Without this check, a leaderboard that was no longer read would give an empty model,
            // and the failure would point at the snapshot and not at the reading.
            QVERIFY(result.leaderboard && !result.leaderboard->isEmpty());
            out = modelText("leaderboard", resultsheet::leaderboardRows(result));
        } else if (fixture == "examlist_completed") {
            // The solutions page's options of every checked question.
            for (const AllTestRes& test : record::listFromJson<AllTestRes>(reply["data"])) {
                // The options of each question get a model and a title of their own, with
                // questions numbered from 1. All the texts are joined into one, to be compared
                // with a single snapshot.
                for (qsizetype i = 0; i < test.questionSet.size(); ++i) {
                    out += modelText(QStringLiteral("%1, question %2").arg(test.examName.value_or("")).arg(i + 1),
                                     resultsheet::solutionOptions(test.questionSet[i]));
                }
            }
        } else {
            // Both kinds of marks reply come here. A marks page shows one record, so it is put
            // into a list of one row to go through the same model text as the others.
            out = modelText("marks", QList<TestMarksRes>{TestMarksRes::fromJson(reply["data"].toObject())});
        }
        // The completed list's rows have a snapshot of their own (tst_testrows).
        const QString snapshot = fixture + (fixture == "examlist_completed" ? ".solutions" : "") + ".model.txt";
        const auto result
            = modelsnapshot::compare(out, qEnvironmentVariable("QOR_TEST_DATA") + "/testrecords/" + snapshot);
        QVERIFY2(result.same, qPrintable(result.message));
    }

    void examIdDefaultsToOne()
    {
        // An untouched record has no exam id, and resultExamId then answers 1. As soon as an id is
        // set, 17 here, that id is returned as it is.
        AllTestRes test;
        QCOMPARE(resultsheet::resultExamId(test), 1);
        test.examId = 17;
        QCOMPARE(resultsheet::resultExamId(test), 17);
    }

    // The three percentages show the one "percentage" figure; missing members show "-".
    void resultTexts()
    {
        const ObjectiveResultRes result = ObjectiveResultRes::fromJson(
            QJsonDocument::fromJson(R"({"received_marks": 7, "total_questions": 5, "attempt_questions": 4,
                "unattempt_questions": 1, "correct_questions": 2, "incorrect_questions": 2, "total_marks": 20,
                "percentage": 35, "total_student_appreared": 4, "best_score": 19, "average_score": 12,
                "rank": 3, "test_duration": "60 min", "time_taken": "40 min", "test_name": "Unit Test"})")
                .object());
        const ResultTexts texts = resultsheet::resultTexts(result);
        // Score is received over total marks, 7 and 20, and attempted is attempted over total
        // questions, 4 and 5. The sample keeps most figures different from one another, so a text
        // taken from the wrong member shows up.
        QCOMPARE(texts.score, "7/20");
        QCOMPARE(texts.percentage, "35%");
        QCOMPARE(texts.attempted, "4/5");
        QCOMPARE(texts.rank, "3");
        QCOMPARE(texts.appeared, "4");
        QCOMPARE(texts.duration, "60 min");
        QCOMPARE(texts.unattempted, "1");

        // Just two members are sent here. A text made of two figures keeps the one it has, giving
        // "7/-", and a missing percentage is a bare dash without the percent sign.
        const ResultTexts sparse = resultsheet::resultTexts(ObjectiveResultRes::fromJson(
            QJsonDocument::fromJson(R"({"received_marks": 7, "test_name": "Unit Test"})").object()));
        QCOMPARE(sparse.score, "7/-");
        QCOMPARE(sparse.percentage, "-");
        QCOMPARE(sparse.rank, "-");
        QCOMPARE(sparse.testName, "Unit Test");
        // The page reads the service's texts as shown text: a direction override is shown, not obeyed.
        ResultTexts overridden = sparse;
        // U+202E makes the text after it run from right to left. shown() returns a changed copy
        // and leaves the original as it was, which is why the two can be compared below.
        overridden.testName = QStringLiteral("Unit \u202eTest");
        QCOMPARE(overridden.shown().testName, displaytext::shown(overridden.testName));
        QVERIFY(overridden.shown().testName != overridden.testName);
        // A text with nothing special in it comes through shown() unchanged.
        QCOMPARE(overridden.shown().score, "7/-");
    }

    void leaderboardInTheOrderReceived()
    {
        // The ranks arrive as 1, 3, 2 on purpose: sorting by rank would put Priya second, and the
        // check of rows[1] would fail.
        const ObjectiveResultRes result = ObjectiveResultRes::fromJson(
            QJsonDocument::fromJson(R"({"leaderboard": [{"name": "Rohan", "received_marks": 16, "rank": 1},
                {"name": "Asha", "received_marks": 7, "rank": 3}, {"name": "Priya", "rank": 2}]})")
                .object());
        const QList<resultsheet::LeaderboardRow> rows = resultsheet::leaderboardRows(result);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1], (resultsheet::LeaderboardRow{"Asha", "7", "3"}));
        // Priya's entry has no marks. The row shows a dash and not 0, which would read as a real
        // result.
        QCOMPARE(rows[2].marks, "-");
        // A leaderboard that is absent, null or empty gives no rows in all three cases, so the
        // page need not tell them apart.
        for (const char* empty : {R"({})", R"({"leaderboard": null})", R"({"leaderboard": []})"})
            QVERIFY(resultsheet::leaderboardRows(ObjectiveResultRes::fromJson(QJsonDocument::fromJson(empty).object()))
                        .isEmpty());
    }

    // Right: one green; wrong: green and red; unanswered: only green.
    void optionMarks_data()
    {
        QTest::addColumn<QJsonValue>("submitted");
        QTest::addColumn<QStringList>("marks");
        // The expected words follow the option order 11, 12, 13. Since 12 is the right answer in
        // every row, the middle word is "right" throughout, and only the outer two can turn
        // "wrong".
        QTest::newRow("right") << QJsonValue(12) << QStringList{"other", "right", "other"};
        QTest::newRow("wrong") << QJsonValue(13) << QStringList{"other", "right", "wrong"};
        // The submitted id may come as text, so "11" has to match option 11 just as a number
        // would.
        QTest::newRow("wrong, id as text") << QJsonValue("11") << QStringList{"wrong", "right", "other"};
        // A default QJsonValue is null. Together with the empty text and the undefined value
        // below, it covers the ways an unanswered question can arrive; none of them may mark an
        // option as wrong.
        QTest::newRow("unanswered null") << QJsonValue() << QStringList{"other", "right", "other"};
        QTest::newRow("unanswered empty") << QJsonValue("") << QStringList{"other", "right", "other"};
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << QStringList{"other", "right", "other"};
    }
    void optionMarks()
    {
        QFETCH(QJsonValue, submitted);
        QTEST(marks(checkedQuestion(submitted)), "marks");
    }

    void solutionsPage()
    {
        AllTestRes test;
        test.examName = QStringLiteral("Unit Test");
        test.markPerQuestion = 4.75;
        test.negativeWeightage = 1.0;
        // Submitting 13 makes the third option the wrong one, and the picture in its text is what
        // makes this question need rich text. The sheet below uses it as the second question, next
        // to a plain one answered correctly.
        QuestionSetElementRes picture = checkedQuestion(QJsonValue(13));
        picture.question = QStringLiteral("<p>Read it off</p><img src=\"x.png\">");
        test.questionSet = {checkedQuestion(QJsonValue(12)), picture};
        // The two figures are written differently: the positive marks lose their fraction without
        // rounding, so 4.75 shows as 4, while the negative marking keeps a decimal, 1.0.
        QCOMPARE(resultsheet::solutionsLine(test), "Unit Test( Pos Marks: 4, Neg Marking: 1.0 )");
        // Option numbers count from 1, so index 2 carries the number 3.
        QCOMPARE(resultsheet::solutionOptions(picture).at(2), (resultsheet::SolutionOption{3, "option 13", "wrong"}));

        // The page finds the test it was opened for by its exam and walks its questions.
        TestProvider tests(nullptr);
        // The provider and the rows are declared before the sheet, so they are destroyed after it.
        TestRows rows(nullptr, &tests);
        test.examId = 41;
        // Keeps the test under number 41, the same one given to setTestId below; that number is
        // how the sheet finds it.
        tests.keepOpenedTest("completed", 41, test);
        SolutionsSheet sheet;
        sheet.setRows(&rows);
        sheet.setTestId(41);
        // In QML the engine calls this once the initial properties are set. Here it is called by
        // hand, and it has to come after setRows and setTestId.
        sheet.componentComplete();
        QVERIFY(sheet.found());
        QCOMPARE(sheet.examName(), "Unit Test");
        QCOMPARE(sheet.count(), 2);
        QCOMPARE(sheet.current(), 0);
        // The first question is plain text. The flag belongs to the current question, not to the
        // whole test, and turns true after next().
        QVERIFY(!sheet.rich());
        QCOMPARE(sheet.options()->records(), resultsheet::solutionOptions(test.questionSet.at(0)));
        sheet.previous(); // nothing before the first
        QCOMPARE(sheet.current(), 0);
        sheet.next();
        QCOMPARE(sheet.current(), 1);
        QVERIFY(sheet.rich());
        QCOMPARE(sheet.options()->rowCount(), 3);
        // Row 2 is option 13, the submitted wrong answer, so the option model has followed the
        // move to the second question.
        QCOMPARE(sheet.options()->get(2).value("mark"), "wrong");
        sheet.next(); // nothing after the last
        QCOMPARE(sheet.current(), 1);
        sheet.go(0);
        QCOMPARE(sheet.current(), 0);
        // There are two questions, at 0 and 1, so 7 is out of range. The call is ignored and the
        // sheet stays where it was; it does not jump to the last question.
        sheet.go(7);
        QCOMPARE(sheet.current(), 0);

        // A test no page was opened for shows nothing, not another test.
        SolutionsSheet other;
        other.setRows(&rows);
        // Only test 41 was kept, so 42 finds nothing. The texts and the option model must then be
        // empty.
        other.setTestId(42);
        other.componentComplete();
        QVERIFY(!other.found());
        QCOMPARE(other.count(), 0);
        QCOMPARE(other.question(), QString());
        QCOMPARE(other.options()->rowCount(), 0);
    }

    // An offline test by its record number, a written one by its exam.
    void marksForm()
    {
        // The record number and the exam id are given different values, so a form that used the
        // wrong one would be noticed.
        AllTestRes test;
        test.id = 5;
        test.examId = 41;
        // The second argument says whether the test was an offline one and decides both the key
        // and the number: true sends the record number 5, false the exam id 41. The key names are
        // compared letter by letter, so they must match the spelling used here.
        QCOMPARE(resultsheet::marksForm(test, true, "tok").fields(),
                 Form({{"token", "tok"}, {"offline_test_reuslt_id", 5}}).fields());
        QCOMPARE(resultsheet::marksForm(test, false, "tok").fields(),
                 Form({{"token", "tok"}, {"subjective_test_id", 41}}).fields());
    }

    void checkedCopy()
    {
        // No marks at all and marks without a copy lead to the same message, so the user sees one
        // answer for both.
        QCOMPARE(TestRows::checkedCopyAction(std::nullopt).message, "Copy not found.");
        TestMarksRes marks;
        QCOMPARE(TestRows::checkedCopyAction(marks).message, "Copy not found.");
        marks.checkedCopy = QStringLiteral("http://host/checked.pdf");
        // With an address present, the action names a screen to open and hands it the address as a
        // property, unchanged.
        const TestRows::Action action = TestRows::checkedCopyAction(marks);
        QCOMPARE(action.screen, "PDFViewWEB");
        QCOMPARE(action.properties.value("address").toString(), "http://host/checked.pdf");
    }
};

QTEST_GUILESS_MAIN(ResultSheetTest)
#include "tst_resultsheet.moc"

// What the result, solutions and marks pages say: every figure as the service
// sent it, the option marks of a checked question, and the marks request.
#include "exams/resultsheet.h"
#include "exams/testrows.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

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
    void examIdDefaultsToOne()
    {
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
        const QVariantMap texts = resultsheet::resultTexts(result);
        QCOMPARE(texts.value("score").toString(), "7/20");
        QCOMPARE(texts.value("percentage").toString(), "35%");
        QCOMPARE(texts.value("attempted").toString(), "4/5");
        QCOMPARE(texts.value("rank").toString(), "3");
        QCOMPARE(texts.value("appeared").toString(), "4");
        QCOMPARE(texts.value("duration").toString(), "60 min");
        QCOMPARE(texts.value("unattempted").toString(), "1");

        const QVariantMap sparse = resultsheet::resultTexts(ObjectiveResultRes::fromJson(
            QJsonDocument::fromJson(R"({"received_marks": 7, "test_name": "Unit Test"})").object()));
        QCOMPARE(sparse.value("score").toString(), "7/-");
        QCOMPARE(sparse.value("percentage").toString(), "-");
        QCOMPARE(sparse.value("rank").toString(), "-");
        QCOMPARE(sparse.value("testName").toString(), "Unit Test");
    }

    void leaderboardInTheOrderReceived()
    {
        const ObjectiveResultRes result = ObjectiveResultRes::fromJson(
            QJsonDocument::fromJson(R"({"leaderboard": [{"name": "Rohan", "received_marks": 16, "rank": 1},
                {"name": "Asha", "received_marks": 7, "rank": 3}, {"name": "Priya", "rank": 2}]})")
                .object());
        const QList<resultsheet::LeaderboardRow> rows = resultsheet::leaderboardRows(result);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1], (resultsheet::LeaderboardRow{"Asha", "7", "3"}));
        QCOMPARE(rows[2].marks, "-");
        for (const char* empty : {R"({})", R"({"leaderboard": null})", R"({"leaderboard": []})"})
            QVERIFY(resultsheet::leaderboardRows(ObjectiveResultRes::fromJson(QJsonDocument::fromJson(empty).object()))
                        .isEmpty());
    }

    // Right: one green; wrong: green and red; unanswered: only green.
    void optionMarks_data()
    {
        QTest::addColumn<QJsonValue>("submitted");
        QTest::addColumn<QStringList>("marks");
        QTest::newRow("right") << QJsonValue(12) << QStringList{"other", "right", "other"};
        QTest::newRow("wrong") << QJsonValue(13) << QStringList{"other", "right", "wrong"};
        QTest::newRow("wrong, id as text") << QJsonValue("11") << QStringList{"wrong", "right", "other"};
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
        QuestionSetElementRes picture = checkedQuestion(QJsonValue(13));
        picture.question = QStringLiteral("<p>Read it off</p><img src=\"x.png\">");
        test.questionSet = {checkedQuestion(QJsonValue(12)), picture};
        QCOMPARE(resultsheet::solutionsLine(test), "Unit Test( Pos Marks: 4, Neg Marking: 1.0 )");
        const QVariantList questions = resultsheet::solutionQuestions(test);
        QCOMPARE(questions.size(), 2);
        QCOMPARE(questions[0].toMap().value("rich").toBool(), false);
        QCOMPARE(questions[1].toMap().value("rich").toBool(), true);
        const QVariantList options = questions[1].toMap().value("options").toList();
        QCOMPARE(options.size(), 3);
        QCOMPARE(options[2].toMap(), QVariantMap({{"number", 3}, {"value", "option 13"}, {"mark", "wrong"}}));
    }

    // An offline test by its record number, a written one by its exam.
    void marksForm()
    {
        AllTestRes test;
        test.id = 5;
        test.examId = 41;
        QCOMPARE(resultsheet::marksForm(test, true, "tok").fields(),
                 Form({{"token", "tok"}, {"offline_test_reuslt_id", 5}}).fields());
        QCOMPARE(resultsheet::marksForm(test, false, "tok").fields(),
                 Form({{"token", "tok"}, {"subjective_test_id", 41}}).fields());
    }

    void checkedCopy()
    {
        QCOMPARE(TestRows::checkedCopyAction(std::nullopt).message, "Copy not found.");
        TestMarksRes marks;
        QCOMPARE(TestRows::checkedCopyAction(marks).message, "Copy not found.");
        marks.checkedCopy = QStringLiteral("http://host/checked.pdf");
        const TestRows::Action action = TestRows::checkedCopyAction(marks);
        QCOMPARE(action.screen, "PDFViewWEB");
        QCOMPARE(action.properties.value("address").toString(), "http://host/checked.pdf");
    }
};

QTEST_GUILESS_MAIN(ResultSheetTest)
#include "tst_resultsheet.moc"

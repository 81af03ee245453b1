// Reading and writing the test records: the service's fixtures, one-key
// mutations of them, date-times, and the marks and result replies.
#include "core/jsonreader.h"
#include "exams/alltestres.h"
#include "exams/objectiveresultres.h"
#include "exams/testmarksres.h"

#include <QFile>
#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QTest>
#include <QTimeZone>

namespace {

// Reads a saved reply and trims its ends, so that a final line break does not upset the byte
// comparisons. A missing file ends the run through qFatal().
QByteArray fixture(const char* name)
{
    QFile file(qEnvironmentVariable("QOR_TEST_DATA") + QStringLiteral("/testrecords/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll().trimmed();
}

// Sets (or, for "<absent>", removes) one member of a JSON document. The path
// names object keys and list positions: "question_set/0/options/1/key".
QJsonValue mutated(const QJsonValue& node, QStringList path, const QByteArray& replacement)
{
    // The path is a copy, so taking its first step leaves the caller's list alone. It must not be
    // empty: "0/exam_id" picks record 0 here, and the next call takes "exam_id".
    const QString step = path.takeFirst();
    if (node.isArray()) {
        QJsonArray array = node.toArray();
        const int i = step.toInt();
        // The recursion takes another step from the path, so a path has to end in an object key
        // and not in a list position.
        array[i] = mutated(array.at(i), path, replacement);
        return array;
    }
    QJsonObject object = node.toObject();
    // Steps remain: go deeper and store the changed child, since JSON values are copies and not
    // references. At the last step the member is removed or replaced. The replacement is wrapped
    // in "[ ]" because QJsonDocument reads only a list or an object at the top: null is parsed as
    // [null] and element 0 is taken.
    if (!path.isEmpty())
        object[step] = mutated(object.value(step), path, replacement);
    else if (replacement == "<absent>")
        object.remove(step);
    else
        object[step] = QJsonDocument::fromJson("[" + replacement + "]").array().at(0);
    return object;
}

// QJsonDocument can hold only a list or an object, so any other kind of value would be written as
// an empty object.
QByteArray textOf(const QJsonValue& value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson() : QJsonDocument(value.toObject()).toJson();
}

} // namespace

// Each slot whose name ends in _data fills the rows for the slot it is named after, which then
// runs once per row.
class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    void testListReadsAndWritesBackInTheServiceOrder();
    void qmlReadsTheRecords();
    void testListMutations_data();
    void testListMutations();
    void dateTimes_data();
    void dateTimes();
    void marks_data();
    void marks();
    void objectiveResult_data();
    void objectiveResult();
};

void TestRecords::testListReadsAndWritesBackInTheServiceOrder()
{
    // The fixture must be compact JSON in which line breaks are the only layout. They alone are
    // stripped before the byte-for-byte comparison below, so a space after a colon would fail it.
    const QByteArray text = fixture("alltests.json");
    const QList<AllTestRes> tests = allTestResFromJson(text);
    QCOMPARE(tests.size(), 2);

    const AllTestRes& objective = tests.at(0);
    QVERIFY(objective.isObjective());
    QCOMPARE(objective.examId, 41);
    QCOMPARE(objective.markPerQuestion, 2.0);
    // Compared in UTC, so the machine's own time zone plays no part.
    QCOMPARE(objective.serverEndTime->toUTC(), QDateTime(QDate(2024, 3, 1), QTime(5, 30), Qt::UTC));
    // Total marks stay a raw JSON value, because they are a number in this record and an object in
    // the next.
    QCOMPARE(objective.totalMarks, QJsonValue(20));
    QCOMPARE(objective.questionSet.size(), 2);
    QCOMPARE(objective.questionSet.at(0).options.size(), 2);
    QVERIFY(objective.questionSet.at(0).options.at(1).isSelected);
    // The answer was sent as text and must stay text; turning it into the number 4 would change
    // what is written back.
    QCOMPARE(objective.questionSet.at(1).submittedAnswerId, QJsonValue(QStringLiteral("4")));
    // A member without a value is an empty optional, which differs from an id of 0.
    QVERIFY(!objective.questionSet.at(1).answerId);

    const AllTestRes& written = tests.at(1);
    QVERIFY(!written.isObjective());
    QVERIFY(!written.markPerQuestion && !written.serverStartTime && !written.examDate);
    QVERIFY(written.totalMarks.isObject());

    // Written back, every key comes out where the service put it.
    QCOMPARE(json::listText(tests).toUtf8(), QByteArray(text).replace('\n', ""));
    // Equal text does not prove equal records, so the written text is read again and compared
    // member by member.
    QCOMPARE(allTestResFromJson(json::listText(tests).toUtf8()), tests);
}

void TestRecords::qmlReadsTheRecords()
{
    const QList<AllTestRes> tests = allTestResFromJson(fixture("alltests.json"));
    QQmlEngine engine;
    // QML gets the record as a QVariant, so its members are reached by the names that toVariant()
    // gives them.
    engine.rootContext()->setContextProperty(QStringLiteral("test"), tests.at(0).toVariant());
    engine.rootContext()->setContextProperty(QStringLiteral("written"), tests.at(1).toVariant());
    // One expression gathers everything into a single text. The missing members are compared with
    // undefined inside it, because join() writes undefined as nothing and a gap would not show
    // what was read.
    QQmlExpression expression(
        engine.rootContext(), nullptr,
        QStringLiteral("[test.examName, test.examId, test.isObjective, test.questionSet.length,"
                       " test.questionSet[0].options[1].value, test.questionSet[0].options[1].isSelected,"
                       " test.copyPath === undefined, written.markPerQuestion === undefined,"
                       " written.totalMarks.theory].join('|')"));
    const QVariant result = expression.evaluate();
    // evaluate() does not throw; a failed script only sets the error, so that is looked at before
    // the result.
    QVERIFY2(!expression.hasError(), qPrintable(expression.error().toString()));
    // In order: name, id, the objective flag, 2 questions, the second option's value 4 and its
    // selected flag, two members found undefined, and 40 from inside the written test's total
    // marks.
    QCOMPARE(result.toString(), QStringLiteral("Algebra weekly|41|true|2|4|true|true|true|40"));
}

// Each row changes one member of the good fixture and says whether the list can still be read. The
// value is JSON text, so a string carries its own quotes; "<absent>" removes the member.
void TestRecords::testListMutations_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("readable");

    // Types of the test's own members.
    QTest::newRow("exam id null") << "0/exam_id" << QByteArray("null") << true;
    QTest::newRow("exam id absent") << "0/exam_id" << QByteArray("<absent>") << true;
    QTest::newRow("exam id as text") << "0/exam_id" << QByteArray("\"41\"") << false;
    QTest::newRow("exam id with a fraction") << "0/exam_id" << QByteArray("41.5") << false;
    // The largest qint64. A double cannot hold it exactly, so it comes back unchanged only if it
    // is read as an integer.
    QTest::newRow("id at the top of 64 bits") << "0/id" << QByteArray("9223372036854775807") << true;
    // One more than the largest qint64, so it has to fail and not wrap or round.
    QTest::newRow("id beyond 64 bits") << "0/id" << QByteArray("9223372036854775808") << false;
    QTest::newRow("mark per question real") << "0/mark_per_question" << QByteArray("2.25") << true;
    QTest::newRow("mark per question text") << "0/mark_per_question" << QByteArray("\"2\"") << false;
    // A boolean is not taken for the number 1.
    QTest::newRow("already submitted as boolean") << "0/already_submitted" << QByteArray("true") << false;
    QTest::newRow("exam name as number") << "0/exam_name" << QByteArray("12") << false;
    // "total_marks" takes any JSON value.
    QTest::newRow("total marks text") << "0/total_marks" << QByteArray("\"20\"") << true;
    QTest::newRow("total marks real") << "0/total_marks" << QByteArray("19.5") << true;
    QTest::newRow("total marks list") << "0/total_marks" << QByteArray("[1,2]") << true;
    QTest::newRow("total marks boolean") << "0/total_marks" << QByteArray("false") << true;
    QTest::newRow("total marks null") << "0/total_marks" << QByteArray("null") << true;
    QTest::newRow("total marks absent") << "0/total_marks" << QByteArray("<absent>") << true;
    // Date-times: text that is not ISO 8601 makes the whole list unreadable.
    QTest::newRow("end time without zone") << "0/server_end_time" << QByteArray("\"2024-03-01T11:00:00\"") << true;
    QTest::newRow("end time display text") << "0/server_end_time" << QByteArray("\"01 Mar 2024, 11:00 AM\"") << false;
    // Empty text is not the same as an absent time: it is refused.
    QTest::newRow("start time empty") << "0/server_start_time" << QByteArray("\"\"") << false;
    // The form is right, but February has no 30th day.
    QTest::newRow("result time impossible day")
        << "0/server_result_time" << QByteArray("\"2024-02-30T10:00:00Z\"") << false;
    QTest::newRow("end time as number") << "0/server_end_time" << QByteArray("1709269200") << false;
    // Lists: absent or null is an empty list, anything but a list of objects fails.
    QTest::newRow("question set absent") << "0/question_set" << QByteArray("<absent>") << true;
    QTest::newRow("question set null") << "0/question_set" << QByteArray("null") << true;
    // Even an empty object is not taken for an empty list.
    QTest::newRow("question set object") << "0/question_set" << QByteArray("{}") << false;
    QTest::newRow("question set of numbers") << "0/question_set" << QByteArray("[1]") << false;
    QTest::newRow("options absent") << "0/question_set/0/options" << QByteArray("<absent>") << true;
    QTest::newRow("options null") << "0/question_set/0/options" << QByteArray("null") << true;
    QTest::newRow("options text") << "0/question_set/0/options" << QByteArray("\"a,b\"") << false;
    // Flags: absent means false, only booleans are flags.
    QTest::newRow("review flag absent") << "0/question_set/1/is_mark_review" << QByteArray("<absent>") << true;
    QTest::newRow("review flag as 1") << "0/question_set/1/is_mark_review" << QByteArray("1") << false;
    QTest::newRow("selected flag as text")
        << "0/question_set/0/options/1/is_selected" << QByteArray("\"true\"") << false;
    QTest::newRow("option id as text") << "0/question_set/0/options/0/question_bank_option_id" << QByteArray("\"4\"")
                                       << false;
    // Takes any JSON value, as "total_marks" does, so an object is kept as it came.
    QTest::newRow("submitted answer any value")
        << "0/question_set/0/submitted_answer_id" << QByteArray("{\"id\":4}") << true;
}

void TestRecords::testListMutations()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, value);
    QFETCH(bool, readable);
    // Read afresh for each row, so that changes do not add up.
    const QJsonValue original = QJsonDocument::fromJson(fixture("alltests.json")).array();
    const QByteArray text = textOf(mutated(original, path.split(QLatin1Char('/')), value));

    // One bad member throws for the whole list; the record is not skipped, and no partial list
    // comes back.
    if (!readable) {
        QVERIFY_THROWS_EXCEPTION(json::ParseError, allTestResFromJson(text));
        return;
    }
    const QList<AllTestRes> tests = allTestResFromJson(text);
    // What was read survives a trip through its own JSON text.
    QCOMPARE(allTestResFromJson(json::listText(tests).toUtf8()), tests);
    // Null and absent must both leave the default value. The last part of the path tells which
    // member to look at, since each has its own default.
    if (value == "<absent>" || value == "null") {
        const QString key = path.section(QLatin1Char('/'), -1);
        if (key == QLatin1String("question_set"))
            QVERIFY(tests.at(0).questionSet.isEmpty());
        if (key == QLatin1String("options"))
            QVERIFY(tests.at(0).questionSet.at(0).options.isEmpty());
        if (key == QLatin1String("is_mark_review"))
            QVERIFY(!tests.at(0).questionSet.at(1).isMarkReview);
        // The exception to that: an absent value is undefined while a null stays null, so the two
        // can be told apart when written back.
        if (key == QLatin1String("total_marks"))
            QCOMPARE(tests.at(0).totalMarks.isUndefined(), value == "<absent>");
    }
    // The other row with this path is unreadable and has returned above, so only the largest value
    // gets here.
    if (path == QLatin1String("0/id"))
        QCOMPARE(tests.at(0).id, std::numeric_limits<qint64>::max());
}

void TestRecords::dateTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected"); // invalid: the text is refused

    const QDate day(2024, 3, 1);
    // The offset is in seconds: 5 hours 30 minutes is 18000 + 1800 = 19800.
    QTest::newRow("offset") << "2024-03-01T10:00:00+05:30" << QDateTime(day, QTime(10, 0), Qt::OffsetFromUTC, 19800);
    // Four hours behind UTC: -4 × 3600 = -14400.
    QTest::newRow("negative offset without colon")
        << "2024-03-01T10:00:00-0400" << QDateTime(day, QTime(10, 0), Qt::OffsetFromUTC, -14400);
    QTest::newRow("utc") << "2024-03-01T10:00:00Z" << QDateTime(day, QTime(10, 0), Qt::UTC);
    QTest::newRow("no zone is local") << "2024-03-01T10:00:00" << QDateTime(day, QTime(10, 0), Qt::LocalTime);
    QTest::newRow("space separator") << "2024-03-01 10:00" << QDateTime(day, QTime(10, 0), Qt::LocalTime);
    // QDateTime keeps milliseconds, so .123456 is cut to 123.
    QTest::newRow("microseconds keep milliseconds")
        << "2024-03-01T10:00:00.123456Z" << QDateTime(day, QTime(10, 0, 0, 123), Qt::UTC);
    // A date alone means midnight in local time.
    QTest::newRow("date only") << "2024-03-01" << QDateTime(day, QTime(0, 0), Qt::LocalTime);
    // Refused, not carried over to midnight of the next day.
    QTest::newRow("hour 24") << "2024-03-01T24:00:00" << QDateTime();
    QTest::newRow("month 13") << "2024-13-01T10:00:00" << QDateTime();
    QTest::newRow("offset out of range") << "2024-03-01T10:00:00+25:00" << QDateTime();
    // The whole text has to match; a valid beginning is not enough.
    QTest::newRow("trailing text") << "2024-03-01T10:00:00Z tomorrow" << QDateTime();
    QTest::newRow("display text") << "01 Mar 2024, 10:00 AM" << QDateTime();
    // QChar counts these as digits too, so the reader has to accept 0 to 9 only.
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("٢٠٢٤-03-01T10:00:00") << QDateTime();
}

void TestRecords::dateTimes()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const std::optional<QDateTime> parsed = json::parseDateTime(text);
    // An invalid expected value stands for refused text, so one column says both whether the text
    // is read and what it gives.
    QCOMPARE(parsed.has_value(), expected.isValid());
    if (!parsed)
        return;
    QCOMPARE(*parsed, expected);
    // Equality of QDateTime compares instants only: 10:00+05:30 equals 04:30Z. The kind of zone
    // needs its own check.
    QCOMPARE(parsed->timeSpec(), expected.timeSpec());
    // Written back it reads as the same instant in the same kind of zone.
    const std::optional<QDateTime> again = json::parseDateTime(json::dateTimeText(*parsed));
    QCOMPARE(*again, *parsed);
    QCOMPARE(again->timeSpec(), parsed->timeSpec());
}

void TestRecords::marks_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("readable");

    QTest::newRow("fixture") << fixture("testmarks.json") << true;
    // The copy is null and the remark is absent; neither is required. Passed marks of 0 are a real
    // value, not a missing one.
    QTest::newRow("no copy or remark") << QByteArray(R"({"total_marks":50,"passed_marks":0,"checked_copy":null})")
                                       << true;
    // Total and passed marks are both required, and null does not count as given.
    QTest::newRow("total marks missing") << QByteArray(R"({"passed_marks":37})") << false;
    QTest::newRow("passed marks null") << QByteArray(R"({"total_marks":50,"passed_marks":null})") << false;
    // Marks are whole numbers here: 50.5 is refused, not rounded.
    QTest::newRow("total marks real") << QByteArray(R"({"total_marks":50.5,"passed_marks":37})") << false;
    QTest::newRow("remark as number") << QByteArray(R"({"total_marks":50,"passed_marks":37,"remark":5})") << false;
    // The reply must be the object itself, even if a list holds a single good one.
    QTest::newRow("a list") << QByteArray(R"([{"total_marks":50,"passed_marks":37}])") << false;
    QTest::newRow("not JSON") << QByteArray("{\"total_marks\":") << false;
}

void TestRecords::marks()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, readable);
    if (!readable) {
        QVERIFY_THROWS_EXCEPTION(json::ParseError, testMarksResFromJson(text));
        return;
    }
    const TestMarksRes marks = testMarksResFromJson(text);
    // Holds for each readable row, so a new one needs total marks of 50 as well.
    QCOMPARE(marks.totalMarks, 50);
    QCOMPARE(testMarksResFromJson(marks.toJsonText().toUtf8()), marks);
    // The tag is a plain C string; QLatin1String makes this compare the text and not the pointers.
    if (QTest::currentDataTag() == QLatin1String("fixture")) {
        QCOMPARE(marks.passedMarks, 37);
        QCOMPARE(marks.remark, QStringLiteral("Good work"));
        // Written text must match the fixture byte for byte, which fixes the key order and the
        // compact form.
        QCOMPARE(marks.toJsonText().toUtf8(), text);
    }
}

// The row count tells an absent or null leaderboard (-1) from an empty one (0). In unreadable rows
// the column is only a filler, since the test returns before using it.
void TestRecords::objectiveResult_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("leaderboardRows"); // -1: no leaderboard at all

    QTest::newRow("fixture") << fixture("objectiveresult.json") << true << 2;
    // No member is required here, unlike in the marks reply.
    QTest::newRow("empty object") << QByteArray("{}") << true << -1;
    QTest::newRow("leaderboard null") << QByteArray(R"({"leaderboard":null,"rank":3})") << true << -1;
    QTest::newRow("leaderboard empty") << QByteArray(R"({"leaderboard":[]})") << true << 0;
    QTest::newRow("percentage real") << QByteArray(R"({"percentage":45.5})") << false << 0;
    // A wrong type inside one leaderboard row makes the whole reply unreadable.
    QTest::newRow("rank as text in a row") << QByteArray(R"({"leaderboard":[{"rank":"1"}]})") << false << 0;
    QTest::newRow("time taken as number") << QByteArray(R"({"time_taken":42})") << false << 0;
    // The service's key has its own spelling, so this one is an unknown key. Its value has the
    // wrong type for a count, and the row passes only because the key is ignored.
    QTest::newRow("corrected spelling is not read") << QByteArray(R"({"total_student_appeared":"x"})") << true << -1;
    QTest::newRow("a list") << QByteArray("[]") << false << 0;
}

void TestRecords::objectiveResult()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, readable);
    QFETCH(int, leaderboardRows);
    if (!readable) {
        QVERIFY_THROWS_EXCEPTION(json::ParseError, objectiveResultResFromJson(text));
        return;
    }
    const ObjectiveResultRes result = objectiveResultResFromJson(text);
    // Checks that the leaderboard is there before its size is read.
    QCOMPARE(result.leaderboard.has_value(), leaderboardRows >= 0);
    if (result.leaderboard)
        QCOMPARE(result.leaderboard->size(), leaderboardRows);
    // The trip through text must also keep "no leaderboard" apart from an empty one.
    QCOMPARE(objectiveResultResFromJson(result.toJsonText().toUtf8()), result);
    if (QTest::currentDataTag() == QLatin1String("fixture")) {
        QCOMPARE(result.totalStudentAppreared, 31);
        QCOMPARE(result.leaderboard->at(1).name, QStringLiteral("Ravi"));
        QCOMPARE(result.toJsonText().toUtf8(), text);
    }
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_testrecords.moc"

// Test lists, objective submissions and their computed results, answer copies and marks.
#include "servicetest.h"

#include <QDateTime>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <sqlite3.h>

using namespace servicetest;

// Checks a demo-seeded service's tests from the student's side: the lists, submissions and their
// scoring, uploaded answer copies, published marks and offline results. Forms are built from what
// the service itself lists, sent through one helper, and judged by the reply and by a fresh look
// at the list. Where a test has to end or the schedule has to age, the suite writes straight into
// the service's database file. The slots share one service and run in declaration order, so a
// submission or an ended test is still there for the slots that follow.
class ServiceExamsTest : public QObject
{
    Q_OBJECT

    QorService service{{"--seed", "demo"}};
    // The student's token, set once in initTestCase and used by call unless another is given.
    std::string token;

    // Posts as the student, or as the owner of the token in the last argument if it is not empty.
    // The form is copied, so the same one can be sent again or by someone else.
    Response call(const std::string& path, Fields fields, const std::string& as = {})
    {
        fields.insert(fields.begin(), field("token", as.empty() ? token : as));
        return Api(service).post(path, fields);
    }

    // Finds a test by name in a freshly fetched list, so state such as already_submitted is
    // current. A test moves between lists as time passes, so the type must be the one it has now.
    QJsonObject exam(const std::string& type, const QString& name)
    {
        for (const QJsonValue& item : call("/exam-list", {field("type", type)}).list()) {
            if (item["exam_name"].toString() == name)
                return item.toObject();
        }
        // An empty object stands for not found. Its fields read as 0 or empty, so callers that go
        // on to use an id should check it first.
        return {};
    }

    // Runs SQL on the service's own database file through a second connection. A failed check
    // returns from this helper alone: the test is marked as failed, but its caller carries on.
    void execute(const std::string& sql)
    {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open((service.dataDir() + "/qor-service.db").toUtf8().constData(), &db), SQLITE_OK);
        // The service may be holding a lock at that moment, so the statement waits for up to 5
        // seconds before it gives up as busy.
        sqlite3_busy_timeout(db, 5000);
        // Takes several statements separated by semicolons in one string, which the test of the
        // demo schedule makes use of.
        QCOMPARE(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    // Puts a test's end and result time in the past, as if its hour had run out.
    void endTest(int examId)
    {
        // Times are stored as seconds since the epoch. Taking 5 off puts both moments clearly
        // behind the service's clock, and the subtraction also turns the text from strftime into a
        // number. The result time has to move too, or the result would remain undeclared.
        execute("UPDATE exams SET end_at = strftime('%s','now') - 5, result_at = strftime('%s','now') - 5 "
                "WHERE id = "
                + std::to_string(examId));
    }

    // A real as the client writes it: at least one decimal.
    static std::string real(double value)
    {
        // Six decimals are written and zeros are then cut until one decimal is left: 4 becomes
        // 4.000000 and then 4.0, while 0.25 becomes 0.250000 and then 0.25.
        QString text = QString::number(value, 'f', 6);
        while (text.endsWith('0') && !text.endsWith(".0"))
            text.chop(1);
        return text.toStdString();
    }

    // The client's form for a submission: one entry per question, every key it sends, with
    // the test's marks. `reversed` lists the questions last first, which is allowed too.
    static Fields dataSet(const QJsonObject& test, const std::vector<int>& choices, bool reversed = false)
    {
        // The choices are option indexes by question, not option ids, and -1 means that the
        // question is left unanswered.
        Fields form;
        const QJsonArray questions = test["question_set"].toArray();
        for (int entry = 0; entry < questions.size(); ++entry) {
            // Entries are numbered upwards from 0 in either case; only the question behind the
            // number changes. With five questions reversed, entry 0 holds question 4 and entry 4
            // holds question 0.
            const int i = reversed ? int(questions.size()) - 1 - entry : entry;
            const std::string prefix = "data_set[" + std::to_string(entry) + "]";
            const QJsonArray options = questions[i]["options"].toArray();
            // Looked up by question and not by entry, so reversing the form keeps each answer with
            // its question. Questions beyond the end of the choices count as unanswered.
            const int choice = i < int(choices.size()) ? choices[size_t(i)] : -1;
            form.push_back(field(prefix + "[objective_test_id]", std::to_string(test["exam_id"].toInt())));
            form.push_back(field(prefix + "[course_id]", std::to_string(test["course_id"].toInt())));
            form.push_back(
                field(prefix + "[question_bank_id]", std::to_string(questions[i]["question_bank_id"].toInt())));
            // An unanswered question keeps its option field with an empty value, as an entry
            // without the field is refused.
            form.push_back(field(prefix + "[question_bank_option_id]",
                                 choice < 0 ? "" : std::to_string(options[choice]["question_bank_option_id"].toInt())));
            // Left empty, since the lists hold no right answers while a test runs.
            form.push_back(field(prefix + "[answer_id]", ""));
            form.push_back(field(prefix + "[negative_weightage]", real(test["negative_weightage"].toDouble())));
            // The last of seven fields. badSubmissionsStoreNothing edits the form by position, so
            // a change to their number or order here has to be carried over to its offsets.
            form.push_back(field(prefix + "[mark_per_question]", real(test["mark_per_question"].toDouble())));
        }
        return form;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        token = Api(service).login(student, studentPassword);
        QVERIFY(!token.empty());
    }

    // Compares the three lists with the clock and checks what each one reveals: running tests show
    // questions without answers, upcoming ones show neither questions nor paper, and completed
    // ones show the right answers. It has to run before the slots that submit or end tests, as it
    // expects the untouched demo data.
    void listsFollowTheServiceClock()
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QStringList live;
        for (const QJsonValue& test : call("/exam-list", {field("type", "live")}).list()) {
            live << test["exam_name"].toString();
            const QDateTime start = QDateTime::fromString(test["server_start_time"].toString(), Qt::ISODate);
            const QDateTime end = QDateTime::fromString(test["server_end_time"].toString(), Qt::ISODate);
            QVERIFY(start.isValid() && end.isValid());
            // A test is live from its start up to, but not including, its end.
            QVERIFY(start <= now && now < end);
            // Type 2 is the objective kind, the one whose questions come with the list; other
            // kinds are not asked for a question set here.
            if (test["exam_type"].toInt() == 2) {
                QVERIFY(!test["question_set"].toArray().isEmpty());
                // The right answers stay on the service while the test runs.
                for (const QJsonValue& question : test["question_set"].toArray()) {
                    QVERIFY(question["answer_id"].isNull());
                    QCOMPARE(question["options"].toArray().size(), 4);
                }
            }
        }
        // Sorted so that the comparison is about which tests are live and not about the order in
        // which the service lists them.
        live.sort();
        QCOMPARE(live,
                 QStringList({"Electric Circuits Practice", "Laws of Motion Assignment", "Mechanics Weekly Quiz",
                              "Mental Maths Marathon", "Mole Concept Quiz", "Optics Practice Test"}));
        // The demo data already holds a submission for the optics test and none for the other, so
        // both values of the flag are seen.
        QCOMPARE(exam("live", "Optics Practice Test")["already_submitted"].toInt(), 1);
        QCOMPARE(exam("live", "Mole Concept Quiz")["already_submitted"].toInt(), 0);

        for (const QJsonValue& test : call("/exam-list", {field("type", "upcoming")}).list()) {
            QVERIFY(QDateTime::fromString(test["server_start_time"].toString(), Qt::ISODate) > now);
            QVERIFY(test["question_set"].isNull());
            QVERIFY(test["question_paper"].isNull());
        }
        const QJsonObject done = exam("completed", "Mechanics Unit Test 1");
        QVERIFY(!done.isEmpty());
        for (const QJsonValue& question : done["question_set"].toArray())
            QVERIFY(question["answer_id"].isDouble());
        // toString() gives an empty string for a JSON null as well, so this accepts a missing key
        // in either form.
        QCOMPARE(exam("completed", "Optics Short Answer Test")["answer_key"].toString(), QString());
        QVERIFY(!call("/exam-list", {field("type", "past")}).status());
    }

    // Uses a finished test from the demo data, with four students' marks, to check the computed
    // figures without submitting anything.
    void seededResultRanksEqualMarksTogether()
    {
        const int id = exam("completed", "Mechanics Unit Test 1")["exam_id"].toInt();
        const Response reply = call("/objective-question-result", {field("objective_test_id", std::to_string(id))});
        QVERIFY2(reply.status(), qPrintable(reply.message()));
        const QJsonObject result = reply.object();
        QCOMPARE(result["received_marks"].toInt(), 16);
        QCOMPARE(result["correct_questions"].toInt(), 4);
        QCOMPARE(result["unattempt_questions"].toInt(), 1);
        QCOMPARE(result["rank"].toInt(), 2);
        QCOMPARE(result["total_student_appreared"].toInt(), 4);
        QCOMPARE(result["best_score"].toInt(), 20);
        // toInt() gives 0 for a number with a fraction, so the service has to send the rounded
        // value itself. Four marks averaging 15.5 add up to 62: the best 20, two of 16 and one of
        // 10.
        QCOMPARE(result["average_score"].toInt(), 16); // 15.5 rounded
        QList<int> ranks;
        for (const QJsonValue& row : result["leaderboard"].toArray())
            ranks << row["rank"].toInt();
        // Equal marks share a rank and the next rank is skipped: 20, 16, 16 and 10 are ranked 1,
        // 2, 2 and 4.
        QCOMPARE(ranks, QList<int>({1, 2, 2, 4}));
    }

    // Takes one quiz through its whole life: submitted by two students, result refused while it
    // runs, then ended by hand and scored. Afterwards the quiz is in the completed list for the
    // rest of the run, which the count of live tests in the last slot allows for.
    void submissionIsScoredFromStoredAnswers()
    {
        const QJsonObject test = exam("live", "Mole Concept Quiz");
        const int id = test["exam_id"].toInt();
        // Right answers are A, B, B, B, A: three right, one wrong, one left.
        Response reply = call("/objective-question-submit", dataSet(test, {0, 1, 0, 1, -1}));
        QVERIFY2(reply.status(), qPrintable(reply.message()));
        QCOMPARE(exam("live", "Mole Concept Quiz")["already_submitted"].toInt(), 1);
        // A second try with other answers is refused. They would have scored 15, with four right
        // and one wrong, so the 11 expected later also shows that the first submission was kept.
        QVERIFY(!call("/objective-question-submit", dataSet(test, {1, 1, 1, 1, 0})).status());

        // The classmate answers all five correctly and scores 20, which gives the student somebody
        // to rank behind.
        const std::string classmateToken = Api(service).login(classmate, studentPassword);
        QVERIFY(call("/objective-question-submit", dataSet(test, {0, 1, 1, 1, 0}), classmateToken).status());

        reply = call("/objective-question-result", {field("objective_test_id", std::to_string(id))});
        QVERIFY(!reply.status()); // declared when the test is over
        QVERIFY(reply.message().contains("declared"));

        // Moves the end and the result time into the past, so the request that was just refused
        // must now succeed.
        endTest(id);
        reply = call("/objective-question-result", {field("objective_test_id", std::to_string(id))});
        QVERIFY2(reply.status(), qPrintable(reply.message()));
        const QJsonObject result = reply.object();
        // Three right answers at 4 marks make 12, and one wrong answer takes off 1, leaving 11.
        // Out of 5 times 4, or 20, that is 55 percent; the unanswered question costs nothing.
        QCOMPARE(result["received_marks"].toInt(), 11);
        QCOMPARE(result["total_marks"].toInt(), 20);
        QCOMPARE(result["percentage"].toInt(), 55);
        QCOMPARE(result["correct_questions"].toInt(), 3);
        QCOMPARE(result["incorrect_questions"].toInt(), 1);
        QCOMPARE(result["attempt_questions"].toInt(), 4);
        QCOMPARE(result["unattempt_questions"].toInt(), 1);
        // Second of two, behind the classmate's 20.
        QCOMPARE(result["rank"].toInt(), 2);
        QCOMPARE(result["total_student_appreared"].toInt(), 2);
        QCOMPARE(result["best_score"].toInt(), 20);

        // Once over, the list carries the right answers and the student's own choices.
        const QJsonArray questions = exam("completed", "Mole Concept Quiz")["question_set"].toArray();
        QCOMPARE(questions.size(), 5);
        // The third question was answered with its first option, which is the wrong one, so the
        // choice must come back as sent and differ from the right answer. The fifth was left out
        // and has to come back as null, not as some default option.
        QCOMPARE(questions[2]["submitted_answer_id"], questions[2]["options"][0]["question_bank_option_id"]);
        QVERIFY(questions[2]["submitted_answer_id"] != questions[2]["answer_id"]);
        QVERIFY(questions[4]["submitted_answer_id"].isNull());
    }

    // Checks the tests whose times follow the moment of the request, and then the content they
    // offer: a long set of generated-looking size and one with a picture and a table. It expects
    // both unsubmitted, so it has to run before the next slot submits them.
    void alwaysLiveTestsRollWithTheClock()
    {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        for (const QString& name :
             {QStringLiteral("Mental Maths Marathon"), QStringLiteral("Electric Circuits Practice")}) {
            const QJsonObject test = exam("live", name);
            QVERIFY2(!test.isEmpty(), qPrintable(name));
            QCOMPARE(test["already_submitted"].toInt(), 0);
            // Started an hour before the moment it was asked about, ends two hours after it.
            const qint64 start
                = QDateTime::fromString(test["server_start_time"].toString(), Qt::ISODate).toSecsSinceEpoch();
            const qint64 end
                = QDateTime::fromString(test["server_end_time"].toString(), Qt::ISODate).toSecsSinceEpoch();
            // The service reads its clock a little after this test does, so the start may be off
            // by up to 5 seconds. The length below has no such slack, because both ends are taken
            // from one reply.
            QVERIFY2(qAbs(start - (now - 3600)) <= 5, qPrintable(test["server_start_time"].toString()));
            QCOMPARE(end - start, 3 * 3600);
        }

        const QJsonArray marathon = exam("live", "Mental Maths Marathon")["question_set"].toArray();
        QCOMPARE(marathon.size(), 200);
        // Sets drop duplicates, so 200 texts among 200 questions means that no question repeats,
        // and four values means that no question offers the same answer twice.
        QSet<QString> texts;
        for (const QJsonValue& question : marathon) {
            texts.insert(question["question"].toString());
            QSet<QString> values;
            for (const QJsonValue& option : question["options"].toArray())
                values.insert(option["value"].toString());
            QCOMPARE(values.size(), 4);
        }
        QCOMPARE(texts.size(), 200);

        const QJsonArray circuits = exam("live", "Electric Circuits Practice")["question_set"].toArray();
        // Captures the address inside the question's HTML, so that the picture can be fetched just
        // as a client showing the question would do.
        const QRegularExpression image("<img src=\"([^\"]+)\"");
        QString picture, table;
        for (const QJsonValue& question : circuits) {
            const QString text = question["question"].toString();
            if (const auto match = image.match(text); match.hasMatch())
                picture = match.captured(1);
            if (text.contains("<table"))
                table = text;
        }
        // The address must be complete, with the service's own origin. If no question had a
        // picture, the string would be empty and fail here.
        QVERIFY(picture.startsWith(service.origin() + "/files/"));
        QVERIFY(!table.isEmpty());
        const auto fetched = Api(service).fetch(picture);
        QVERIFY(fetched && fetched->status == 200);
        // A search from the end limited to position 0 is a test for a prefix. The content must
        // start with the signature of a PNG or a JPEG file.
        QVERIFY(fetched->body.rfind("\x89PNG\r\n\x1A\n", 0) == 0 || fetched->body.rfind("\xFF\xD8\xFF", 0) == 0);
    }

    void alwaysLiveTestsTakeOneSubmission_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("200 questions") << "Mental Maths Marathon";
        QTest::newRow("picture and table") << "Electric Circuits Practice";
    }
    // Submits each always-live test once, with its entries in reverse, and then again. The flag in
    // the list must change after the first, and the second must be refused although its entries
    // are in the usual order.
    void alwaysLiveTestsTakeOneSubmission()
    {
        QFETCH(QString, name);
        const QJsonObject test = exam("live", name);
        // Every other question answered, the questions listed last first.
        std::vector<int> choices;
        // Even questions get an option and odd ones are left out: the choices run 0, -1, 2, -1, 0
        // and so on.
        for (int i = 0; i < test["question_set"].toArray().size(); ++i)
            choices.push_back(i % 2 ? -1 : i % 4);
        Response reply = call("/objective-question-submit", dataSet(test, choices, true));
        QVERIFY2(reply.status(), qPrintable(reply.message()));
        QCOMPARE(exam("live", name)["already_submitted"].toInt(), 1);
        reply = call("/objective-question-submit", dataSet(test, choices));
        QVERIFY(!reply.status());
        QCOMPARE(reply.message(), QStringLiteral("You have already submitted this test."));
    }

    // Each row names one way to spoil a valid form and a fragment of the refusal it must cause.
    // The first column is a keyword matched in badSubmissionsStoreNothing, and one without a
    // branch there ends up in the final else, so a new row needs its own branch.
    void badSubmissionsStoreNothing_data()
    {
        QTest::addColumn<QString>("tamper");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "empty"
                               << "data_set is required";
        QTest::newRow("option of another question") << "swap options"
                                                    << "does not belong";
        QTest::newRow("question of another test") << "foreign question"
                                                  << "not part of this test";
        QTest::newRow("two tests at once") << "mixed tests"
                                           << "one test";
        QTest::newRow("question twice") << "duplicate"
                                        << "twice";
        QTest::newRow("option not a number") << "text option"
                                             << "whole number";
        QTest::newRow("test not started") << "upcoming"
                                          << "not started";
        QTest::newRow("test over") << "completed"
                                   << "ended";
        QTest::newRow("written test") << "written"
                                      << "not an objective test";
        // The form exactly as the client sends it, and nothing else.
        QTest::newRow("numbered from 1") << "number from 1"
                                         << "must begin with data_set[0][objective_test_id]";
        QTest::newRow("test id not the first field") << "course first"
                                                     << "must begin with data_set[0][objective_test_id]";
        // Leaves the entries numbered 0, 1, 3, 4 and 5.
        QTest::newRow("a gap in the numbers") << "gap"
                                              << "without gaps";
        QTest::newRow("entries out of order") << "swap entries"
                                              << "without gaps";
        QTest::newRow("fields of an entry out of order") << "swap marks"
                                                         << "data_set[2] must hold exactly these fields in this order";
        QTest::newRow("no option field") << "drop option"
                                         << "data_set[1] must hold exactly these fields in this order";
        QTest::newRow("a field too many") << "extra field"
                                          << "data_set[1] must hold exactly these fields in this order";
        QTest::newRow("a field of no answer") << "stray field"
                                              << "is not a field of an answer";
        QTest::newRow("answer id not a number") << "text answer id"
                                                << "answer_id must be a whole number";
        // For the rows on marks and weightage the keyword carries the value to send after the
        // first space: here 4, which is the right amount but has no decimal point.
        QTest::newRow("marks without a decimal point") << "marks 4"
                                                       << "mark_per_question must be a number with a decimal point";
        QTest::newRow("negative weightage without a decimal point")
            << "negative 1"
            << "negative_weightage must be a number with a decimal point";
        QTest::newRow("marks not the test's") << "marks 5.0"
                                              << "must be the test's (4.0 and 1.0)";
        QTest::newRow("negative weightage not the test's") << "negative 0.25"
                                                           << "must be the test's (4.0 and 1.0)";
        // The trailing word limits the change to a single entry, so the entries disagree with one
        // another and a different message is due.
        QTest::newRow("marks differ between answers") << "marks 5.0 once"
                                                      << "same in every answer";
        QTest::newRow("course not the test's") << "other course"
                                               << "is not the course of this test";
        QTest::newRow("a question left out") << "drop last entry"
                                             << "is missing";
    }
    // Builds a form for a quiz, spoils it as the row says and expects a refusal that names the
    // cause. Since nothing may be stored, the quiz is still unsubmitted for the next row, which is
    // also checked at the end.
    void badSubmissionsStoreNothing()
    {
        QFETCH(QString, tamper);
        QFETCH(QString, message);
        const QJsonObject test = exam("live", "Mechanics Weekly Quiz");
        // Seven fields per entry put entry n at form[7 * n], and the edits by position rely on it.
        // Erasing 7 + 3 removes the option of entry 1, swapping from 7 and from 14 exchanges
        // entries 1 and 2, and 2 * 7 + 5 and + 6 are the two marks fields of entry 2.
        Fields form = dataSet(test, {0, 0, 0, 0, 0});
        // Changes the value of a field by its full name and keeps its position. A name that is not
        // in the form changes nothing, and the form would then go out valid.
        auto set = [&](const std::string& name, const std::string& value) {
            for (auto& part : form) {
                if (part.name == name)
                    part.content = value;
            }
        };
        const QJsonArray questions = test["question_set"].toArray();
        if (tamper == "empty")
            form.clear();
        else if (tamper == "swap options")
            set("data_set[0][question_bank_option_id]",
                std::to_string(questions[1]["options"][0]["question_bank_option_id"].toInt()));
        else if (tamper == "foreign question")
            set("data_set[0][question_bank_id]",
                std::to_string(exam("live", "Optics Practice Test")["question_set"][0]["question_bank_id"].toInt()));
        else if (tamper == "mixed tests")
            set("data_set[1][objective_test_id]",
                std::to_string(exam("live", "Optics Practice Test")["exam_id"].toInt()));
        else if (tamper == "duplicate")
            set("data_set[1][question_bank_id]", std::to_string(questions[0]["question_bank_id"].toInt()));
        else if (tamper == "text option")
            set("data_set[0][question_bank_option_id]", "first");
        else if (tamper == "number from 1" || tamper == "gap") {
            // Renumbers the entries without touching their order or content. The prefix up to the
            // opening bracket is nine characters long, so the number starts at position 9 and stoi
            // stops at the closing bracket.
            for (auto& part : form) {
                const int index = std::stoi(part.name.substr(9));
                // Numbering from 1 shifts all entries; a gap shifts only those from 2 onwards. The
                // rest of the name is taken from the first closing bracket, so the field part is
                // preserved.
                if (tamper == "number from 1" || index >= 2)
                    part.name = "data_set[" + std::to_string(index + 1) + part.name.substr(part.name.find(']'));
            }
        } else if (tamper == "course first")
            std::swap(form[0], form[1]);
        else if (tamper == "swap entries")
            std::swap_ranges(form.begin() + 7, form.begin() + 14, form.begin() + 14);
        else if (tamper == "swap marks")
            std::swap(form[2 * 7 + 5], form[2 * 7 + 6]);
        else if (tamper == "drop option")
            form.erase(form.begin() + 7 + 3);
        else if (tamper == "extra field")
            form.insert(form.begin() + 14, field("data_set[1][marks]", "4.0"));
        else if (tamper == "stray field")
            form.push_back(field("data_set[5]", "1"));
        else if (tamper == "text answer id")
            set("data_set[3][answer_id]", "right");
        else if (tamper.startsWith("marks ") || tamper.startsWith("negative ")) {
            const std::string key = tamper.startsWith("marks") ? "mark_per_question" : "negative_weightage";
            // The second word of the keyword: "marks 5.0 once" gives 5.0.
            const std::string value = tamper.section(' ', 1, 1).toStdString();
            if (tamper.endsWith(" once"))
                set("data_set[3][" + key + "]", value);
            else
                for (int i = 0; i < questions.size(); ++i)
                    set("data_set[" + std::to_string(i) + "][" + key + "]", value);
        } else if (tamper == "other course") {
            const std::string other = std::to_string(exam("live", "Mole Concept Quiz")["course_id"].toInt());
            // Changed in each entry, so that the entries still agree with one another and the
            // course is the one thing at odds with the test.
            for (int i = 0; i < questions.size(); ++i)
                set("data_set[" + std::to_string(i) + "][course_id]", other);
        } else if (tamper == "drop last entry")
            form.resize(form.size() - 7);
        else {
            // The remaining keywords all point the form at another test: one not started, one
            // over, or, for the written row, a live test that is not objective.
            const QJsonObject other = tamper == "upcoming" ? exam("upcoming", "Physics Unit Test 2")
                : tamper == "completed"                    ? exam("completed", "Work and Energy Quiz")
                                                           : exam("live", "Laws of Motion Assignment");
            // An empty object would turn into test id 0, and the refusal would then be for a
            // different reason than the row is about.
            QVERIFY(!other.isEmpty());
            // All entries get the other id, since a single one would be refused as two tests at
            // once.
            for (int i = 0; i < questions.size(); ++i)
                set("data_set[" + std::to_string(i) + "][objective_test_id]", std::to_string(other["exam_id"].toInt()));
        }
        const Response reply = call("/objective-question-submit", form);
        QCOMPARE(reply.http, 200);
        QVERIFY(!reply.status());
        QVERIFY2(reply.message().contains(message), qPrintable(reply.message()));
        // The list is fetched again, so this reflects what the service stored and not what it
        // replied.
        QCOMPARE(exam("live", "Mechanics Weekly Quiz")["already_submitted"].toInt(), 0);
    }

    // Tries copies that must be refused, then uploads one, fetches it back and tries a second. The
    // refused ones come first because after an accepted copy any further upload is turned down for
    // that reason instead.
    void answerCopyUpload()
    {
        const QJsonObject test = exam("live", "Laws of Motion Assignment");
        const std::string id = std::to_string(test["exam_id"].toInt());
        // Sends a copy for the one written test; the course can be replaced to try a wrong one.
        auto upload = [&](const httplib::MultipartFormData& copy, const std::string& course = "1") {
            return call(
                "/exam-save-copy",
                {copy, field("subjective_test_id", id), field("total_marks", "50"), field("course_id", course)});
        };
        // The name and the content type both say PDF while the content is a picture, so the bytes
        // have to decide.
        QVERIFY(upload(file("paper_copy", pngBytes(), "copy.pdf", "application/pdf")).message().contains("PDF"));
        // A PDF begins with its header; a file that only mentions one is something else.
        for (const std::string& notPdf : {" " + pdfBytes(), "<html>" + pdfBytes(), pngBytes() + pdfBytes()})
            QVERIFY(upload(file("paper_copy", notPdf, "copy.pdf", "application/pdf")).message().contains("PDF"));
        QVERIFY(!upload(field("paper_copy", "")).status());
        // The PDF itself is fine here; the course does not match the test.
        QVERIFY(!upload(file("paper_copy", pdfBytes(), "copy.pdf", "application/pdf"), "2").status());
        // Confirms that none of the refused uploads counted as a submission, before the real one
        // is sent.
        QCOMPARE(exam("live", "Laws of Motion Assignment")["already_submitted"].toInt(), 0);

        const std::string copy = pdfBytes("my copy");
        // The name tries to climb out of the upload folder. The copy has to be accepted all the
        // same, but stored under a name that takes nothing from it.
        Response reply = upload(file("paper_copy", copy, "../../../../tmp/evil.pdf", "application/pdf"));
        QVERIFY2(reply.status(), qPrintable(reply.message()));
        const QJsonObject after = exam("live", "Laws of Motion Assignment");
        QCOMPARE(after["already_submitted"].toInt(), 1);
        const QString address = after["copy_path"].toString();
        QVERIFY(address.startsWith(service.origin() + "/files/uploads/"));
        QVERIFY(!address.contains("evil"));
        const auto stored = Api(service).fetch(address);
        QVERIFY(stored && stored->status == 200);
        // The text given to pdfBytes sets this file apart from the ones refused above, so the
        // comparison shows that this very copy was stored.
        QCOMPARE(stored->body, copy);
        // The client's name never became a path.
        QVERIFY(!QFile::exists("/tmp/evil.pdf"));
        // Looks through the whole data folder as well, in case the name was used somewhere other
        // than in the address.
        for (QDirIterator it(service.dataDir(), QDirIterator::Subdirectories); it.hasNext();)
            QVERIFY(!it.next().contains("evil"));

        QVERIFY(upload(file("paper_copy", copy, "again.pdf", "application/pdf")).message().contains("already"));
        // A copy has been handed in but not marked, so asking for marks must give a refusal that
        // says so.
        QVERIFY(
            call("/exam-student-marks", {field("subjective_test_id", id)}).message().contains("not been published"));
    }

    void copiesOnlyWhileTheTestRuns_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("over") << "completed"
                              << "Organic Chemistry Written Test"
                              << "ended";
        QTest::newRow("not started") << "upcoming"
                                     << "Physics Monthly Written Test"
                                     << "not started";
        QTest::newRow("objective") << "live"
                                   << "Mechanics Weekly Quiz"
                                   << "objective";
    }
    // Sends a proper PDF with the test's own id and course, so that the state or kind of the test
    // is what remains to refuse. The objective row passes its id in the field meant for written
    // tests.
    void copiesOnlyWhileTheTestRuns()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, message);
        const QJsonObject test = exam(type.toStdString(), name);
        QVERIFY(!test.isEmpty());
        const Response reply
            = call("/exam-save-copy",
                   {file("paper_copy", pdfBytes(), "copy.pdf", "application/pdf"),
                    field("subjective_test_id", std::to_string(test["exam_id"].toInt())), field("total_marks", "40"),
                    field("course_id", std::to_string(test["course_id"].toInt()))});
        QVERIFY(!reply.status());
        QVERIFY2(reply.message().contains(message), qPrintable(reply.message()));
    }

    // The marks column doubles as the expected outcome: -1 means that the request is refused, and
    // the total and copy columns are then not looked at.
    void writtenMarks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("marks"); // -1: refused
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("checkedCopy");
        QTest::newRow("checked") << "Kinematics Written Test" << 42 << 50 << true;
        QTest::newRow("copy not scanned") << "Organic Chemistry Written Test" << 31 << 40 << false;
        QTest::newRow("no copy") << "Optics Short Answer Test" << -1 << 0 << false;
        QTest::newRow("objective") << "Mechanics Unit Test 1" << -1 << 0 << false;
    }
    // Asks for the marks of a completed test. Depending on the row it expects a refusal with a
    // message, marks without a scanned copy, or marks with a copy that can be fetched.
    void writtenMarks()
    {
        QFETCH(QString, name);
        QFETCH(int, marks);
        QFETCH(int, total);
        QFETCH(bool, checkedCopy);
        const int id = exam("completed", name)["exam_id"].toInt();
        const Response reply = call("/exam-student-marks", {field("subjective_test_id", std::to_string(id))});
        QCOMPARE(reply.status(), marks >= 0);
        // A refused reply has no marks to compare, so the row ends once a message is found to be
        // there.
        if (marks < 0) {
            QVERIFY(!reply.message().isEmpty());
            return;
        }
        QCOMPARE(reply.object()["passed_marks"].toInt(), marks);
        QCOMPARE(reply.object()["total_marks"].toInt(), total);
        QVERIFY(!reply.object()["remark"].toString().isEmpty());
        // Marks may be published without a scan of the checked copy; the field is then null and
        // there is nothing to fetch.
        if (!checkedCopy) {
            QVERIFY(reply.object()["checked_copy"].isNull());
            return;
        }
        const auto copy = Api(service).fetch(reply.object()["checked_copy"].toString());
        QVERIFY(copy && copy->body.rfind("%PDF-", 0) == 0);
    }

    // Reads the list of offline tests and asks for each result: one with full marks data, one
    // without a checked copy and one that must be refused, followed by an id that does not exist.
    void offlineTests()
    {
        const QJsonArray list = call("/offline-tests", {}).list();
        QCOMPARE(list.size(), 3);
        // Keyed by name, so the requests below do not depend on the ids or the order of the list.
        QMap<QString, int> ids;
        for (const QJsonValue& test : list) {
            ids[test["exam_name"].toString()] = test["id"].toInt();
            QVERIFY(test["exam_date"].isString());
        }
        // The id from the list goes out under this key, spelled exactly so; the request succeeds
        // with this spelling, so correcting it here alone would change what is being tested.
        Response reply = call("/offline-tests-result",
                              {field("offline_test_reuslt_id", std::to_string(ids["Physics Offline Test 1"]))});
        QVERIFY(reply.status());
        QCOMPARE(reply.object()["passed_marks"].toInt(), 78);
        QCOMPARE(reply.object()["total_marks"].toInt(), 100);
        reply = call("/offline-tests-result",
                     {field("offline_test_reuslt_id", std::to_string(ids["Physics Offline Test 2"]))});
        QVERIFY(reply.status());
        QVERIFY(reply.object()["checked_copy"].isNull());
        QVERIFY(!call("/offline-tests-result",
                      {field("offline_test_reuslt_id", std::to_string(ids["Chemistry Offline Test"]))})
                     .status());
        QVERIFY(!call("/offline-tests-result", {field("offline_test_reuslt_id", "999")}).status());
    }

    // Runs last: it restarts the service.
    void demoScheduleMovesToThePresent()
    {
        // As if the demo folder had been made five days ago and the service stopped since.
        // A folder made before the always-live tests existed has none; they are added to it.
        execute("UPDATE exams SET start_at = start_at - 432000, end_at = end_at - 432000, "
                "result_at = result_at - 432000; "
                "UPDATE settings SET value = CAST(value AS INTEGER) - 432000 WHERE key = 'demo_anchor'; "
                "PRAGMA foreign_keys = ON; DELETE FROM exams WHERE rolling = 1");
        // With the times moved back by 432000 seconds, which is 5 times 86400, and the rolling
        // tests deleted, no test may be running. Foreign keys were switched on for that deletion
        // because SQLite leaves them off by default on each new connection.
        QVERIFY(call("/exam-list", {field("type", "live")}).list().isEmpty());
        QVERIFY(service.restart());                                             // with --seed demo again
        // Six tests were live at the start of the run. The Mole Concept Quiz was ended by
        // submissionIsScoredFromStoredAnswers and must stay over, which leaves five, including the
        // two that were deleted and added again.
        QCOMPARE(call("/exam-list", {field("type", "live")}).list().size(), 5); // one was ended above
        QCOMPARE(call("/exam-list", {field("type", "upcoming")}).list().size(), 3);
        // This test was submitted earlier in the run. Its row was deleted and made anew, so the
        // old submission must not cling to the new one.
        QCOMPARE(exam("live", "Mental Maths Marathon")["already_submitted"].toInt(), 0);
        // The test that was added again must come with its questions, not merely as a name in the
        // list.
        QCOMPARE(exam("live", "Electric Circuits Practice")["question_set"].toArray().size(), 5);
    }
};

QTEST_GUILESS_MAIN(ServiceExamsTest)
#include "tst_service_exams.moc"

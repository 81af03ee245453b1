// The test lists: live, upcoming and completed tests, and offline tests.
#include "api/endpoints.h"
#include "api/enrolment.h"
#include "api/exams.h"
#include "context.h"
#include "db.h"
#include "timetext.h"

#include <QJsonArray>
#include <QJsonObject>

#include <map>

namespace {

// The list being built. It decides how much of a test examJson gives away.
enum class When { Live, Upcoming, Completed };

// Question texts name the service's files as "{{files}}/..." so their pictures load through
// whatever address the client used.
QString withOrigin(const Context& c, QString html)
{
    // The text is passed by value, so the replacement changes this copy and not the caller's.
    return html.replace(QStringLiteral("{{files}}"), c.origin() + QStringLiteral("/files"));
}

// The questions of an objective test. While it runs the right answers stay on the service;
// once it is over they come with the student's own choices, for the solutions page.
QJsonArray questionSet(Context& c, qint64 examId, bool withAnswers)
{
    // Maps each question to the option the student chose, or to JSON null for a blank. It is
    // filled only with withAnswers, so while a test runs the questions look unanswered even to a
    // student who has already submitted.
    std::map<qint64, QJsonValue> submitted;
    if (withAnswers) {
        for (const Row& row : c.db().query("SELECT a.question_id, a.option_id FROM objective_answers a "
                                           "JOIN objective_submissions s ON s.id = a.submission_id "
                                           "WHERE s.exam_id = ? AND s.user_id = ?",
                                           {examId, c.user().id}))
            submitted[row.integer("question_id")] = row.json("option_id");
    }
    // One query loads the options of the whole test and the map groups them by question, which
    // saves a query per question. Rows arrive in sort order, so each question's array keeps that
    // order.
    std::map<qint64, QJsonArray> options;
    for (const Row& row : c.db().query("SELECT o.id, o.question_id, o.key, o.value FROM options o "
                                       "JOIN questions q ON q.id = o.question_id WHERE q.exam_id = ? "
                                       "ORDER BY o.sort, o.id",
                                       {examId})) {
        // No submission and a blank answer both end up as null here. The isDouble() test below
        // then keeps null from being read as the number 0 and compared with an option id.
        const QJsonValue chosen
            = submitted.count(row.integer("question_id")) ? submitted[row.integer("question_id")] : QJsonValue::Null;
        options[row.integer("question_id")].append(
            QJsonObject{{QStringLiteral("question_bank_option_id"), row.integer("id")},
                        {QStringLiteral("key"), row.json("key")},
                        {QStringLiteral("value"), row.text("value")},
                        {QStringLiteral("is_selected"), chosen.isDouble() && chosen.toInteger() == row.integer("id")}});
    }
    QJsonArray list;
    for (const Row& row : c.db().query("SELECT id, question, answer_option_id FROM questions WHERE exam_id = ? "
                                       "ORDER BY sort, id",
                                       {examId})) {
        const qint64 id = row.integer("id");
        const QJsonValue chosen = submitted.count(id) ? submitted[id] : QJsonValue::Null;
        // The answered and viewed flags both follow from the chosen option, so a blank question
        // shows as neither. A question without options gets an empty array, because operator[]
        // creates the missing entry.
        list.append(QJsonObject{
            {QStringLiteral("question_bank_id"), id},
            {QStringLiteral("question"), withOrigin(c, row.text("question"))},
            {QStringLiteral("answer_id"), withAnswers ? row.json("answer_option_id") : QJsonValue::Null},
            {QStringLiteral("submitted_answer_id"), chosen},
            {QStringLiteral("is_mark_review"), false},
            {QStringLiteral("is_answered"), !chosen.isNull()},
            {QStringLiteral("is_viewed"), !chosen.isNull()},
            {QStringLiteral("options"), options[id]},
        });
    }
    return list;
}

// Builds one entry of the list. The caller passes the list it selected the test for, and that
// value, not a new look at the clock, decides whether the paper, the questions and the answers are
// included.
QJsonObject examJson(Context& c, const Row& exam, When when)
{
    const qint64 id = exam.integer("id");
    const bool objective = exam.integer("exam_type") == exams::Objective;
    QJsonValue copy = QJsonValue::Null;
    bool submitted = false;
    if (objective) {
        // An objective test counts as submitted when it has a row in objective_submissions, a
        // written one when it has an uploaded answer copy. Only the written kind fills copy_path.
        submitted = c.db()
                        .one("SELECT 1 FROM objective_submissions WHERE exam_id = ? AND user_id = ?", {id, c.user().id})
                        .has_value();
    } else if (const auto row
               = c.db().one("SELECT path FROM answer_copies WHERE exam_id = ? AND user_id = ?", {id, c.user().id})) {
        submitted = true;
        copy = c.fileUrl(row->text("path"));
    }
    // The stored total is used for written tests only. For objective tests it is replaced by the
    // number of questions times the marks for each, as in the result: 30 questions at 4 marks give
    // 120.
    QJsonValue totalMarks = exam.json("total_marks");
    if (objective) {
        // count(*) without grouping returns a row even when the test has no questions, so the
        // result can be dereferenced directly.
        const qint64 questions
            = c.db().one("SELECT count(*) AS n FROM questions WHERE exam_id = ?", {id})->integer("n");
        totalMarks = qRound64(double(questions) * exam.real("mark_per_question"));
    }
    const bool over = when == When::Completed;
    return {
        {QStringLiteral("exam_name"), exam.text("name")},
        {QStringLiteral("exam_id"), id},
        {QStringLiteral("exam_type"), exam.integer("exam_type")},
        {QStringLiteral("mark_per_question"), exam.json("mark_per_question")},
        {QStringLiteral("negative_weightage"), exam.json("negative_weightage")},
        {QStringLiteral("course_name"), exam.text("course_name")},
        {QStringLiteral("id"), id},
        {QStringLiteral("exam_date"), timetext::date(exam.integer("start_at"))},
        {QStringLiteral("course_id"), exam.integer("course_id")},
        {QStringLiteral("start_time"), timetext::display(exam.integer("start_at"))},
        {QStringLiteral("copy_path"), copy},
        {QStringLiteral("end_time"), timetext::display(exam.integer("end_at"))},
        {QStringLiteral("result_time"), timetext::display(exam.integer("result_at"))},
        {QStringLiteral("server_start_time"), timetext::iso(exam.integer("start_at"))},
        {QStringLiteral("server_end_time"), timetext::iso(exam.integer("end_at"))},
        {QStringLiteral("server_result_time"), timetext::iso(exam.integer("result_at"))},
        {QStringLiteral("already_submitted"), submitted ? 1 : 0},
        {QStringLiteral("already_submitted_msg"),
         !submitted      ? QString()
             : objective ? QStringLiteral("You have already submitted this test.")
                         : QStringLiteral("You have already uploaded your answer copy.")},
        // Papers only once the test has begun, answer keys only once it is over.
        {QStringLiteral("answer_key"), over ? c.fileUrl(exam.value("answer_key")) : QJsonValue::Null},
        {QStringLiteral("total_marks"), totalMarks},
        {QStringLiteral("question_paper"),
         when == When::Upcoming ? QJsonValue::Null : c.fileUrl(exam.value("question_paper"))},
        {QStringLiteral("question_set"),
         objective && when != When::Upcoming ? QJsonValue(questionSet(c, id, over)) : QJsonValue::Null},
    };
}

// Turns the requested type into both a When value and an SQL condition. The two have to agree,
// since examJson trusts the value and does not compare the times again.
Reply examList(Context& c)
{
    const QString type = c.form.requiredText(QStringLiteral("type")).trimmed().toLower();
    // Set in each branch that goes on; the last branch returns before it is read.
    When when;
    std::string condition;
    if (type == QLatin1String("live")) {
        when = When::Live;
        // Live tests are ordered by their end, so the one that closes soonest comes first. The
        // start counts as live and the end does not: a test from 100 to 200 is live at 100 and
        // completed at 200.
        condition = "e.start_at <= ?2 AND e.end_at > ?2 ORDER BY e.end_at, e.id";
    } else if (type == QLatin1String("upcoming")) {
        when = When::Upcoming;
        condition = "e.start_at > ?2 ORDER BY e.start_at, e.id";
    } else if (type == QLatin1String("completed")) {
        when = When::Completed;
        // The most recently ended test comes first.
        condition = "e.end_at <= ?2 ORDER BY e.end_at DESC, e.id";
    } else {
        return Reply::fail(QStringLiteral("type must be live, upcoming or completed."));
    }
    QJsonArray list;
    // The 2 given to asOf has to match the place of c.now in the bound values, after the user id.
    // The conditions see the resolved times: with now at 1000, a rolling test stored as -60 to
    // 3600 runs from 940 to 4600 and so is listed as live.
    for (const Row& exam :
         c.db().query("SELECT e.id, e.course_id, e.name, e.exam_type, e.mark_per_question, e.negative_weightage, "
                      "e.total_marks, e.start_at, e.end_at, e.result_at, e.question_paper, e.answer_key, "
                      "c.title AS course_name FROM "
                          + exams::asOf(2)
                          + " e JOIN courses c ON c.id = e.course_id "
                            "WHERE e.course_id IN (SELECT course_id FROM enrolments WHERE user_id = ?1 "
                            "AND (expires_at IS NULL OR expires_at > ?2)) AND "
                          + condition,
                      {c.user().id, c.now}))
        list.append(examJson(c, exam, when));
    // An empty list is still a success; only the message differs.
    return Reply::ok(list, list.isEmpty() ? QStringLiteral("No tests found.") : QStringLiteral("Success"));
}

// Lists past and coming offline tests together, latest date first. There is no type to choose, so
// the files are held back test by test.
Reply offlineTests(Context& c)
{
    QJsonArray list;
    // enrolledCourse uses unnumbered parameters, so the values have to be bound in its order: the
    // user id, then the current time.
    for (const Row& test :
         c.db().query("SELECT o.id, o.course_id, o.name, o.exam_date, o.total_marks, o.question_paper, o.answer_key, "
                      "c.title AS course_name FROM offline_tests o JOIN courses c ON c.id = o.course_id "
                      "WHERE o.course_id"
                          + enrolment::enrolledCourse + " ORDER BY o.exam_date DESC, o.id",
                      {c.user().id, c.now})) {
        // Offline tests have a date but no end time, so the paper and the answer key are released
        // together once exam_date is reached.
        const bool held = test.integer("exam_date") <= c.now;
        // The id comes from offline_tests, not from exams, so exam_id is null and cannot be
        // mistaken for the id of an online test.
        list.append(QJsonObject{
            {QStringLiteral("exam_name"), test.text("name")},
            {QStringLiteral("exam_id"), QJsonValue::Null},
            {QStringLiteral("exam_type"), exams::Written},
            {QStringLiteral("course_name"), test.text("course_name")},
            {QStringLiteral("id"), test.integer("id")},
            {QStringLiteral("exam_date"), timetext::date(test.integer("exam_date"))},
            {QStringLiteral("course_id"), test.integer("course_id")},
            {QStringLiteral("total_marks"), test.integer("total_marks")},
            {QStringLiteral("question_paper"), held ? c.fileUrl(test.value("question_paper")) : QJsonValue::Null},
            {QStringLiteral("answer_key"), held ? c.fileUrl(test.value("answer_key")) : QJsonValue::Null},
        });
    }
    return Reply::ok(list, list.isEmpty() ? QStringLiteral("No offline tests found.") : QStringLiteral("Success"));
}

} // namespace

// Both handlers only read, so the defaults fit: a session is required for c.user(), and a repeated
// request may simply run again.
std::vector<Endpoint> testListEndpoints()
{
    return {
        {"/exam-list", examList},
        {"/offline-tests", offlineTests},
    };
}

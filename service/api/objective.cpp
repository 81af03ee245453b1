// Objective tests: storing a submission and computing results from the stored answers.
#include "api/answersheet.h"
#include "api/endpoints.h"
#include "api/exams.h"
#include "context.h"
#include "db.h"
#include "timetext.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

// The time-out submission of the client leaves after the last tick, so a little lateness is
// expected and accepted.
constexpr qint64 lateSubmissionGrace = 120;
// The cut is by position, not by rank: when a tie crosses the last place, the later submission is
// left off.
constexpr int leaderboardSize = 10;

// A real as the client writes it: at least one decimal ("4.0", "0.25").
QString realText(double value)
{
    // Six decimals are written and trailing zeros removed until one is left after the point: 4
    // goes from 4.000000 to 4.0, and 0.25 from 0.250000 to 0.25.
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')) && !text.endsWith(QLatin1String(".0")))
        text.chop(1);
    return text;
}

// Checks run from the sheet itself to the test and then to its questions and options, and nothing
// is written until all have passed. No marks are computed here; result() derives them from the
// stored options.
Reply submit(Context& c)
{
    const answersheet::Sheet sheet = answersheet::read(c.form);
    const qint64 examId = sheet.examId;
    std::map<qint64, std::optional<qint64>> answers; // question → chosen option
    for (const answersheet::Answer& answer : sheet.answers) {
        // Checked before the assignment below, which would otherwise silently replace the first
        // answer. A question left blank also has an entry, with no option, so repeating it is
        // refused too.
        if (answers.count(answer.question))
            return Reply::fail(QStringLiteral("Question %1 is answered twice.").arg(answer.question));
        answers[answer.question] = answer.option;
    }
    // Only the chosen options count; the right answers and the marks are the service's. The
    // course and marks sent must still be the test's: a client that sends others has read the
    // test wrongly.

    const Row exam = exams::require(c, examId);
    if (exam.integer("exam_type") != exams::Objective)
        return Reply::fail(QStringLiteral("This is not an objective test."));
    if (exam.integer("start_at") > c.now)
        return Reply::fail(QStringLiteral("This test has not started yet."));
    // The grace applies to the end only. With end_at at 1000, a submission at 1120 is accepted and
    // one at 1121 is refused.
    if (exam.integer("end_at") + lateSubmissionGrace < c.now)
        return Reply::fail(QStringLiteral("This test has ended; answers are no longer accepted."));
    if (sheet.courseId != exam.integer("course_id"))
        return Reply::fail(
            QStringLiteral("data_set: course_id %1 is not the course of this test.").arg(sheet.courseId));
    // The values are compared exactly, with no tolerance for rounding.
    if (sheet.markPerQuestion != exam.real("mark_per_question")
        || sheet.negativeWeightage != exam.real("negative_weightage"))
        return Reply::fail(
            QStringLiteral("data_set: mark_per_question and negative_weightage must be the test's "
                           "(%1 and %2).")
                .arg(realText(exam.real("mark_per_question")), realText(exam.real("negative_weightage"))));

    // The left join returns a question without options as one row with a null option. Such a
    // question still gets an entry in the map, so the sheet has to contain it, but only as a
    // blank.
    std::map<qint64, std::set<qint64>> optionsOf;
    for (const Row& row : c.db().query("SELECT q.id AS question, o.id AS option FROM questions q "
                                       "LEFT JOIN options o ON o.question_id = q.id WHERE q.exam_id = ?",
                                       {examId})) {
        auto& set = optionsOf[row.integer("question")];
        if (!row.isNull("option"))
            set.insert(row.integer("option"));
    }
    // This loop makes sure that each answer belongs to the test, and the next one that each
    // question of the test has an answer. Together they make the two sets of questions equal.
    for (const auto& [question, option] : answers) {
        if (!optionsOf.count(question))
            return Reply::fail(QStringLiteral("Question %1 is not part of this test.").arg(question));
        // A missing option means the question was left blank, which is allowed.
        if (option && !optionsOf[question].count(*option))
            return Reply::fail(QStringLiteral("Option %1 does not belong to question %2.").arg(*option).arg(question));
    }
    for (const auto& entry : optionsOf) {
        if (!answers.count(entry.first))
            return Reply::fail(QStringLiteral("data_set must hold every question of the test once; question %1 "
                                              "is missing.")
                                   .arg(entry.first));
    }

    // Looking for an earlier submission and storing the new one share a transaction, so the header
    // row and its answers belong together. The lambda returns false before writing anything when
    // the user has already submitted.
    const bool stored = c.db().transaction([&] {
        if (c.db().one("SELECT 1 FROM objective_submissions WHERE exam_id = ? AND user_id = ?", {examId, c.user().id}))
            return false;
        const qint64 submission
            = c.db().exec("INSERT INTO objective_submissions(exam_id, user_id, submitted_at) VALUES(?, ?, ?)",
                          {examId, c.user().id, c.now});
        // Blank questions are stored as rows with a null option_id, which result() counts as
        // neither right nor wrong.
        for (const auto& [question, option] : answers)
            c.db().exec("INSERT INTO objective_answers(submission_id, question_id, option_id) VALUES(?, ?, ?)",
                        {submission, question, option ? QVariant(*option) : QVariant()});
        return true;
    });
    if (!stored)
        return Reply::fail(QStringLiteral("You have already submitted this test."));
    return Reply::ok(QJsonValue::Null, QStringLiteral("Your test has been submitted successfully."));
}

// One student's submission with its marks worked out, as used for ranking. It is not
// answersheet::Sheet, which holds what the client sent.
struct Sheet
{
    qint64 userId;
    QString name;
    qint64 submittedAt;
    qint64 correct;
    qint64 incorrect;
    double marks;
};

// Marks, ranks and averages are computed from the stored answers of all students on each request,
// so a change to a question's right answer or to the marks shows in the next result.
Reply result(Context& c)
{
    const Row exam = exams::require(c, c.form.requiredInt(QStringLiteral("objective_test_id")));
    const qint64 examId = exam.integer("id");
    if (exam.integer("exam_type") != exams::Objective)
        return Reply::fail(QStringLiteral("This is not an objective test."));
    // The code below relies on this check: the user's own submission is what makes sheets
    // non-empty and lets the search for mine succeed.
    if (!c.db().one("SELECT 1 FROM objective_submissions WHERE exam_id = ? AND user_id = ?", {examId, c.user().id}))
        return Reply::fail(QStringLiteral("You have not attempted this test."));
    if (exam.integer("result_at") > c.now)
        return Reply::fail(
            QStringLiteral("The result will be declared on %1.").arg(timetext::display(exam.integer("result_at"))));

    std::vector<Sheet> sheets;
    // count() skips nulls, so each CASE counts just the rows that match it. IS NOT treats a null
    // answer_option_id as different, so a chosen option on a question with no right answer counts
    // as incorrect; a plain inequality would drop it from both counts. Grouping by submission
    // gives one row per student's sheet.
    for (const Row& row : c.db().query(
             "SELECT s.user_id, u.name, s.submitted_at, "
             "count(CASE WHEN a.option_id IS NOT NULL AND a.option_id = q.answer_option_id THEN 1 END) AS correct, "
             "count(CASE WHEN a.option_id IS NOT NULL AND a.option_id IS NOT q.answer_option_id THEN 1 END) "
             "AS incorrect FROM objective_submissions s JOIN users u ON u.id = s.user_id "
             "LEFT JOIN objective_answers a ON a.submission_id = s.id "
             "LEFT JOIN questions q ON q.id = a.question_id WHERE s.exam_id = ? GROUP BY s.id",
             {examId})) {
        const qint64 correct = row.integer("correct"), incorrect = row.integer("incorrect");
        sheets.push_back({row.integer("user_id"), row.text("name"), row.integer("submitted_at"), correct, incorrect,
                          exams::score(exam, correct, incorrect)});
    }
    std::sort(sheets.begin(), sheets.end(), [](const Sheet& a, const Sheet& b) {
        // Among equal marks the earlier submission is listed first, though the rank is the same.
        return a.marks != b.marks ? a.marks > b.marks : a.submittedAt < b.submittedAt;
    });
    // Equal marks share a rank; the next rank skips the places they took (1, 2, 2, 4).
    auto rankOf = [&](const Sheet& sheet) {
        // Ranks compare unrounded marks while the reply shows rounded ones. Students with 8.25 and
        // 7.75 both show 8 but have different ranks.
        return qint64(
            1 + std::count_if(sheets.begin(), sheets.end(), [&](const Sheet& o) { return o.marks > sheet.marks; }));
    };
    const auto mine
        = std::find_if(sheets.begin(), sheets.end(), [&](const Sheet& s) { return s.userId == c.user().id; });

    const qint64 questions
        = c.db().one("SELECT count(*) AS n FROM questions WHERE exam_id = ?", {examId})->integer("n");
    const double total = double(questions) * exam.real("mark_per_question");
    // The sort above puts the highest marks first, so the front sheet has the best score.
    double sum = 0, best = sheets.front().marks;
    for (const Sheet& sheet : sheets)
        sum += sheet.marks;
    QJsonArray leaderboard;
    for (size_t i = 0; i < sheets.size() && i < leaderboardSize; ++i)
        leaderboard.append(QJsonObject{{QStringLiteral("name"), sheets[i].name},
                                       {QStringLiteral("received_marks"), qRound64(sheets[i].marks)},
                                       {QStringLiteral("rank"), rankOf(sheets[i])}});
    // Only answers with a chosen option count as attempted. With 10 questions, 5 right and 2
    // wrong, 7 are attempted and 3 are not.
    const qint64 attempted = mine->correct + mine->incorrect;
    // Marks are rounded only here, after the sums and the percentage have used the exact values:
    // 18 of 40 gives 45 percent. A test with no questions has a total of 0, so the percentage
    // falls back to 0 instead of dividing by it. The time taken is capped at end_at, so a
    // submission within the grace period does not show more than the test's duration.
    return Reply::ok(QJsonObject{
        {QStringLiteral("received_marks"), qRound64(mine->marks)},
        {QStringLiteral("mark_per_question"), qRound64(exam.real("mark_per_question"))},
        {QStringLiteral("total_questions"), questions},
        {QStringLiteral("attempt_questions"), attempted},
        {QStringLiteral("unattempt_questions"), questions - attempted},
        {QStringLiteral("correct_questions"), mine->correct},
        {QStringLiteral("incorrect_questions"), mine->incorrect},
        {QStringLiteral("total_marks"), qRound64(total)},
        {QStringLiteral("percentage"), total > 0 ? qRound64(mine->marks * 100.0 / total) : 0},
        {QStringLiteral("total_student_appreared"), qint64(sheets.size())},
        {QStringLiteral("best_score"), qRound64(best)},
        {QStringLiteral("average_score"), qRound64(sum / double(sheets.size()))},
        {QStringLiteral("leaderboard"), leaderboard},
        {QStringLiteral("rank"), rankOf(*mine)},
        {QStringLiteral("test_duration"), timetext::duration(exam.integer("end_at") - exam.integer("start_at"))},
        {QStringLiteral("time_taken"),
         timetext::duration(qMin(mine->submittedAt, exam.integer("end_at")) - exam.integer("start_at"))},
        {QStringLiteral("test_name"), exam.text("name")},
    });
}

} // namespace

// With createsRecords, a client that resends its submission gets the first reply again, not the
// message that it has already submitted.
std::vector<Endpoint> objectiveEndpoints()
{
    return {
        {.path = "/objective-question-submit", .handler = submit, .createsRecords = true},
        {"/objective-question-result", result},
    };
}

#pragma once

// What the result, solutions and marks pages say. Nothing is worked out here:
// every figure is the service's, put into the words and pairs the pages show.
#include "api/form.h"
#include "exams/alltestres.h"
#include "exams/objectiveresultres.h"

#include <QVariantList>
#include <QVariantMap>

namespace resultsheet {

// The result to ask for: the test's exam, or exam 1 for a test that names none
// (the service's own default).
qint64 resultExamId(const AllTestRes& test);

// The result page's texts by name: "rank", "score" ("7/20"), "appeared",
// "duration", "percentage" ("35%", shown as the percentile, the percentage and
// the accuracy alike), "attempted" ("4/5"), "best", "average", "testName",
// "timeTaken", "correct", "incorrect", "attemptCount", "unattempted". A member
// the reply left out shows as "-".
QVariantMap resultTexts(const ObjectiveResultRes& result);
// A row of the leaderboard as the page shows it.
struct LeaderboardRow
{
    QString name;
    QString marks; // "-" when the service sent none
    QString rank;

    static const record::Description<LeaderboardRow>& fields();
    friend bool operator==(const LeaderboardRow&, const LeaderboardRow&) = default;
};
// One row per leaderboard entry, in the order received.
QList<LeaderboardRow> leaderboardRows(const ObjectiveResultRes& result);

// How an option of a checked question is marked.
enum class OptionMark { right, wrong, other };
OptionMark optionMark(const QuestionSetElementRes& question, const OptionRes& option);

// "<name>( Pos Marks: 4, Neg Marking: 1.0 )": the marks per question cut to a
// whole number, the negative marking as sent.
QString solutionsLine(const AllTestRes& test);
// The questions as the solutions page walks them: {question, rich, options:
// [{number, value, mark: "right" | "wrong" | "other"}]}.
QVariantList solutionQuestions(const AllTestRes& test);

// The marks request: an offline test by its record, a written one by its exam.
Form marksForm(const AllTestRes& test, bool offline, const QString& token);

} // namespace resultsheet

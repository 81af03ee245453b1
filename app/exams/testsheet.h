#pragma once

// What the running objective test's answer sheet says: the submission form,
// the counts of the confirmation, the remaining-time text. Pure functions of
// the stored copy, so each rule is tested on its own.
#include "api/form.h"
#include "exams/alltestres.h"

namespace testsheet {

// {"token", "data_set"}: one entry per question in question order, each with
// the service's keys in its order; an unanswered question sends an empty
// option id. Throws std::invalid_argument for a test it cannot describe.
Form submissionForm(const AllTestRes& test, const QString& token);

// The option id a question is submitted with: the first selected option's.
std::optional<qint64> selectedOption(const QuestionSetElementRes& question);

struct Counts
{
    int attempted = 0;
    int unattempted = 0;
    int markedForReview = 0; // not answered and marked
    int answeredAndMarked = 0;
    int notVisited = 0;
};
Counts counts(const QList<QuestionSetElementRes>& questions);

// "H:MM:SS", each part cut toward zero ("1:05:09", "0:59:59", "-0:00:01").
QString remainingText(qint64 remainingUs);

// The card line under the app bar: "<name>( Pos Marks: 4.0, Neg Marking: 1.0 )".
QString marksLine(const AllTestRes& test);

// What a key does on the test page: "1" to "9" (choose that option),
// "previous", "next", "review", "clear", "confirm", "shortcuts", or "" (nothing).
QString keyAction(int key);

// Whether the narrow page draws the question as rich text.
bool hasRichContent(const QString& question);

} // namespace testsheet

#pragma once

#include <QString>

#include <optional>
#include <vector>

class Form;

// The "data_set" of an objective submission, read strictly: exactly as the client sends it,
// so a client that drifts from the agreed form is told so instead of being half understood.
namespace answersheet {

struct Answer
{
    qint64 question;
    std::optional<qint64> option; // none: left unanswered
};

struct Sheet
{
    qint64 examId = 0;
    qint64 courseId = 0;
    // The same in every entry; the handler compares them with the test's own.
    double markPerQuestion = 0;
    double negativeWeightage = 0;
    std::vector<Answer> answers; // in the order sent
};

// The fields of each entry, in the order they must come.
inline const char* const keys[]
    = {"objective_test_id", "course_id",          "question_bank_id", "question_bank_option_id",
       "answer_id",         "negative_weightage", "mark_per_question"};

// Throws ApiError naming the first way the form differs from the agreed shape: entries
// data_set[0], [1], … in order without gaps, each with every key above once and in that order,
// whole numbers for ids (the option and answer ids may be empty), reals with a decimal point
// for the marks, one test and one set of marks throughout.
Sheet read(const Form& form);

} // namespace answersheet

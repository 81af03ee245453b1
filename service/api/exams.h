#pragma once

#include "db.h"

class Context;

// Looking up a test the signed-in user may reach.
namespace exams {

enum Type { Written = 1, Objective = 2 };

// The test with its course held by the user; throws ApiError otherwise.
Row require(Context& c, qint64 examId);
// Marks of one objective answer sheet, from its counts of right and wrong answers.
double score(const Row& exam, qint64 correct, qint64 incorrect);

} // namespace exams

#pragma once

#include "db.h"

#include <string>

class Context;

// Looking up a test the signed-in user may reach.
namespace exams {

enum Type { Written = 1, Objective = 2 };

// The exams table as of the SQL parameter ?N (the request's now), for FROM clauses: a rolling
// test stores its times as offsets from the moment it is asked about, so it is live whenever
// someone looks; every other test keeps its stored times.
std::string asOf(int nowParameter);
// The test with its course held by the user; throws ApiError otherwise.
Row require(Context& c, qint64 examId);
// Marks of one objective answer sheet, from its counts of right and wrong answers.
double score(const Row& exam, qint64 correct, qint64 incorrect);

} // namespace exams

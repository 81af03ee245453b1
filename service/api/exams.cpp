/*
 * Reads tests with their times resolved against the request's now, and works out marks from answer
 * counts. Rolling offsets become absolute times inside the SQL, so callers compare times the same
 * way for both kinds of test.
 */
#include "api/exams.h"

#include "api/enrolment.h"
#include "context.h"

namespace exams {

std::string asOf(int nowParameter)
{
    const std::string now = "?" + std::to_string(nowParameter);
    auto time = [&](const char* column) {
        // With now at 1000, a rolling start_at of -60 reads as 940.
        return std::string("CASE WHEN rolling THEN ") + now + " + " + column + " ELSE " + column + " END AS " + column;
    };
    return "(SELECT id, course_id, name, exam_type, mark_per_question, negative_weightage, total_marks, "
           "question_paper, answer_key, rolling, "
        + time("start_at") + ", " + time("end_at") + ", " + time("result_at") + " FROM exams)";
}

Row require(Context& c, qint64 examId)
{
    auto exam = c.db().one("SELECT id, course_id, name, exam_type, mark_per_question, negative_weightage, "
                           "total_marks, start_at, end_at, result_at FROM "
                               + asOf(2) + " WHERE id = ?1",
                           {examId, c.now});
    if (!exam)
        throw ApiError{QStringLiteral("Test not found.")};
    enrolment::requireCourse(c, exam->integer("course_id"));
    return std::move(*exam);
}

double score(const Row& exam, qint64 correct, qint64 incorrect)
{
    // At 4 marks each and 1 off per mistake, 5 right and 2 wrong give 18.
    return double(correct) * exam.real("mark_per_question") - double(incorrect) * exam.real("negative_weightage");
}

} // namespace exams

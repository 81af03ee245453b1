#include "api/exams.h"

#include "api/enrolment.h"
#include "context.h"

namespace exams {

Row require(Context& c, qint64 examId)
{
    auto exam = c.db().one("SELECT id, course_id, name, exam_type, mark_per_question, negative_weightage, "
                           "total_marks, start_at, end_at, result_at FROM exams WHERE id = ?",
                           {examId});
    if (!exam)
        throw ApiError{QStringLiteral("Test not found.")};
    enrolment::requireCourse(c, exam->integer("course_id"));
    return std::move(*exam);
}

double score(const Row& exam, qint64 correct, qint64 incorrect)
{
    return double(correct) * exam.real("mark_per_question") - double(incorrect) * exam.real("negative_weightage");
}

} // namespace exams

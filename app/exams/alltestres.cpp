/*
 * Ties each JSON key of a test to its member, giving the record templates one table from which
 * fromJson(), toJson() and toVariant() work. The closing role entries are computed by member
 * functions instead of being stored.
 */
#include "exams/alltestres.h"

// The table is built on the first call and shared by later ones, so the returned reference stays
// valid. A new member needs an entry here to be read or written, and its place matters, as the
// written text follows the service's key order. isObjective is false for a test without an exam
// type.
const record::Description<AllTestRes>& AllTestRes::fields()
{
    static const record::Description<AllTestRes> description{
        record::field<&AllTestRes::examName>("exam_name"),
        record::field<&AllTestRes::examId>("exam_id"),
        record::field<&AllTestRes::examType>("exam_type"),
        record::field<&AllTestRes::markPerQuestion>("mark_per_question"),
        record::field<&AllTestRes::negativeWeightage>("negative_weightage"),
        record::field<&AllTestRes::courseName>("course_name"),
        record::field<&AllTestRes::id>("id"),
        record::field<&AllTestRes::examDate>("exam_date"),
        record::field<&AllTestRes::courseId>("course_id"),
        record::field<&AllTestRes::startTime>("start_time"),
        record::field<&AllTestRes::copyPath, record::raw>("copy_path"),
        record::field<&AllTestRes::endTime>("end_time"),
        record::field<&AllTestRes::resultTime>("result_time"),
        record::field<&AllTestRes::serverStartTime>("server_start_time"),
        record::field<&AllTestRes::serverEndTime>("server_end_time"),
        record::field<&AllTestRes::serverResultTime>("server_result_time"),
        record::field<&AllTestRes::alreadySubmitted>("already_submitted"),
        record::field<&AllTestRes::alreadySubmittedMsg>("already_submitted_msg"),
        record::field<&AllTestRes::answerKey, record::raw>("answer_key"),
        record::field<&AllTestRes::totalMarks>("total_marks"),
        record::field<&AllTestRes::questionPaper, record::raw>("question_paper"),
        record::field<&AllTestRes::questionSet>("question_set"),
        record::role<&AllTestRes::isObjective>("isObjective"),
        // The whole record, for screens that hand a row on to an operation.
        record::role<&AllTestRes::value, record::raw>("test"),
    };
    return description;
}

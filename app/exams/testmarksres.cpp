/*
 * Ties the marks members to their JSON keys in one description, built on the first call and reused
 * by later ones.
 */
#include "exams/testmarksres.h"

const record::Description<TestMarksRes>& TestMarksRes::fields()
{
    static const record::Description<TestMarksRes> description{
        record::field<&TestMarksRes::totalMarks>("total_marks"),
        record::field<&TestMarksRes::passedMarks>("passed_marks"),
        record::field<&TestMarksRes::checkedCopy, record::raw>("checked_copy"),
        record::field<&TestMarksRes::remark>("remark"),
    };
    return description;
}

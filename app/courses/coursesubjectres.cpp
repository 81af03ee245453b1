/*
 * Ties a subject's members to their JSON keys in one table, built on first use and then shared.
 */
#include "courses/coursesubjectres.h"

const record::Description<CourseSubjectRes>& CourseSubjectRes::fields()
{
    static const record::Description<CourseSubjectRes> description{
        record::field<&CourseSubjectRes::subjectId>("subject_id"),
        record::field<&CourseSubjectRes::title>("title"),
        record::field<&CourseSubjectRes::image, record::raw>("image"),
    };
    return description;
}

#include "courses/usercoursesres.h"

const record::Description<UserCoursesRes>& UserCoursesRes::fields()
{
    static const auto description
        = record::describe(record::field<&UserCoursesRes::id>("id"), record::field<&UserCoursesRes::title>("title"),
                           record::field<&UserCoursesRes::courseValidity>("course_validity"),
                           record::field<&UserCoursesRes::remaningDays>("remaning_days"),
                           record::field<&UserCoursesRes::image, record::raw>("image"));
    return description;
}

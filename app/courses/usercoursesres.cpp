/*
 * Ties a course's members to their JSON keys in one table and words the two day counts for
 * display.
 */
#include "courses/usercoursesres.h"

const record::Description<UserCoursesRes>& UserCoursesRes::fields()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const record::Description<UserCoursesRes> description{
        record::field<&UserCoursesRes::id>("id"),
        record::field<&UserCoursesRes::title>("title"),
        record::field<&UserCoursesRes::courseValidity>("course_validity"),
        record::field<&UserCoursesRes::remaningDays>("remaning_days"),
        record::field<&UserCoursesRes::image, record::raw>("image"),
        record::role<&UserCoursesRes::validityText>("validityText"),
        record::role<&UserCoursesRes::remainingText>("remainingText"),
    };
    return description;
}

QString UserCoursesRes::validityText() const
{
    // A count of 0 still gives "Validity - 0 Days"; a missing one gives the empty string.
    return courseValidity ? QStringLiteral("Validity - %1 Days").arg(*courseValidity) : QString();
}

QString UserCoursesRes::remainingText() const
{
    return remaningDays ? QStringLiteral("Remaining Days - %1 ").arg(*remaningDays) : QString();
}

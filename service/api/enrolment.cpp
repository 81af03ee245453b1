/*
 * Checks a course or subject against the database before a handler goes on, throwing an ApiError
 * with the message of the first check that fails. The subject check runs the course check first.
 */
#include "api/enrolment.h"

#include "context.h"
#include "db.h"

namespace enrolment {

void requireCourse(Context& c, qint64 courseId)
{
    if (!c.db().one("SELECT 1 FROM courses WHERE id = ?", {courseId}))
        throw ApiError{QStringLiteral("Course not found.")};
    const auto enrolment
        = c.db().one("SELECT expires_at FROM enrolments WHERE user_id = ? AND course_id = ?", {c.user().id, courseId});
    if (!enrolment)
        throw ApiError{QStringLiteral("You are not enrolled in this course.")};
    // A null expiry never ends. Otherwise access stops at expires_at itself, as in enrolledCourse.
    if (!enrolment->isNull("expires_at") && enrolment->integer("expires_at") <= c.now)
        throw ApiError{QStringLiteral("Your access to this course has expired.")};
}

void requireSubject(Context& c, qint64 courseId, qint64 subjectId)
{
    requireCourse(c, courseId);
    if (!c.db().one("SELECT 1 FROM subjects WHERE id = ? AND course_id = ?", {subjectId, courseId}))
        throw ApiError{QStringLiteral("Subject not found in this course.")};
}

} // namespace enrolment

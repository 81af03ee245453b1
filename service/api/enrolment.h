#pragma once

#include <QtGlobal>

#include <string>

class Context;

// Who may see what: a user reaches a course's material, tests and classes while enrolled.
namespace enrolment {

// SQL condition on a column holding a course id; binds the user id and the current time.
inline const std::string enrolledCourse
    = " IN (SELECT course_id FROM enrolments WHERE user_id = ? AND (expires_at IS NULL OR expires_at > ?))";

// Throws ApiError unless the course exists and the signed-in user holds it now.
void requireCourse(Context& c, qint64 courseId);
// Throws ApiError unless the subject belongs to the course (which the user must hold).
void requireSubject(Context& c, qint64 courseId, qint64 subjectId);

} // namespace enrolment

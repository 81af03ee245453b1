/*
 * Ties the members of a user record to their JSON keys and turns the service's role number into
 * the role that decides who may sign in. The description is built once, on first use, and shared
 * by every later call.
 */
#include "session/userres.h"

const record::Description<UserRes>& UserRes::fields()
{
    // Stored as null when the service left it out, so every stored user has all eight keys.
    static const record::Description<UserRes> description{
        record::field<&UserRes::id>("id"),
        record::field<&UserRes::roleId>("role_id"),
        record::field<&UserRes::name>("name"),
        record::field<&UserRes::fatherName, record::writtenAsNull>("father_name"),
        record::field<&UserRes::email>("email"),
        record::field<&UserRes::mobile>("mobile"),
        record::field<&UserRes::photo, record::raw>("photo"),
        record::field<&UserRes::token, record::raw>("token"),
    };
    return description;
}

AppRole::Value UserRes::role(const std::optional<UserRes>& user)
{
    // No user and an unlisted number give the same answer: 2 is a student, 4 a teacher, while 3
    // cannot log in.
    if (!user)
        return AppRole::cantLogin;
    switch (user->roleId) {
    case 2:
        return AppRole::student;
    case 4:
        return AppRole::teacher;
    default:
        return AppRole::cantLogin;
    }
}

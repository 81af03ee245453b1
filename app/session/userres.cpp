#include "session/userres.h"

#include "kit/jsonreader.h"

UserRes UserRes::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    UserRes u;
    u.id = r.integer(QStringLiteral("id"));
    u.roleId = r.integer(QStringLiteral("role_id"));
    u.name = r.string(QStringLiteral("name"));
    u.fatherName = r.any(QStringLiteral("father_name"));
    u.email = r.string(QStringLiteral("email"));
    u.mobile = r.string(QStringLiteral("mobile"));
    u.photo = r.optString(QStringLiteral("photo"));
    u.token = r.string(QStringLiteral("token"));
    return u;
}

QString UserRes::toJsonText() const
{
    return json::orderedObjectText({
        {QStringLiteral("id"), id},
        {QStringLiteral("role_id"), roleId},
        {QStringLiteral("name"), name},
        {QStringLiteral("father_name"), fatherName.isUndefined() ? QJsonValue() : fatherName},
        {QStringLiteral("email"), email},
        {QStringLiteral("mobile"), mobile},
        {QStringLiteral("photo"), photo ? QJsonValue(*photo) : QJsonValue()},
        {QStringLiteral("token"), token},
    });
}

AppRole::Value UserRes::role(const std::optional<UserRes>& user)
{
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

/*
 * Maps a chat reply between the service's JSON keys and the C++ records. Each fields() pairs
 * members with keys, and the record functions work from these tables, so a new member needs its
 * entry here. LiveChatMessageRes nests the other two records.
 */
#include "live/livechatmessageres.h"

#include "kit/textutils.h"

QString Chat::displayName() const
{
    // Worked out on each call; userName stays as received, and equality compares that form.
    return textutils::capitalize(userName);
}

// Each description lists one member a line, in the service's order; the
// formatter would pack them.
// clang-format off
const record::Description<TeacherInfo>& TeacherInfo::fields()
{
    static const auto description = record::describe(
        record::field<&TeacherInfo::teacherName>("teacher_name"),
        record::field<&TeacherInfo::teacherId>("teacher_id"));
    return description;
}

const record::Description<Chat>& Chat::fields()
{
    // The role entries name values computed by member functions, not stored members.
    static const auto description = record::describe(
        record::field<&Chat::userName>("user_name"),
        record::field<&Chat::videoId>("video_id"),
        record::field<&Chat::userType>("user_type"),
        record::field<&Chat::message>("message"),
        record::field<&Chat::createdAt>("created_at"),
        record::role<&Chat::displayName>("displayName"),
        record::role<&Chat::leftSide>("leftSide"));
    return description;
}

const record::Description<LiveChatMessageRes>& LiveChatMessageRes::fields()
{
    // Only "chat" is marked as required; teacherInfo is an optional.
    static const auto description = record::describe(
        record::field<&LiveChatMessageRes::teacherInfo>("teacher_info"),
        record::field<&LiveChatMessageRes::chat, record::mustBePresent>("chat"));
    return description;
}
// clang-format on

LiveChatMessageRes liveChatMessageResFromJson(const QJsonValue& data)
{
    return record::fromJson<LiveChatMessageRes>(json::objectFrom(data));
}

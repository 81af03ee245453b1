#pragma once

#include "core/record.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The teacher of a live class; carried, not shown.
struct TeacherInfo
{
    QString teacherName;
    qint64 teacherId = 0;

    static const record::Description<TeacherInfo>& fields();
    friend bool operator==(const TeacherInfo&, const TeacherInfo&) = default;
};

// One message of a live class's chat.
struct Chat
{
    QString userName;
    qint64 videoId = 0;
    qint64 userType = 0; // 1 stands on the left, any other value on the right
    QString message;
    QString createdAt; // shown as received

    // The writer's name as the bubble shows it.
    QString displayName() const;
    bool leftSide() const { return userType == 1; }

    static const record::Description<Chat>& fields();
    QVariantMap toVariant() const { return record::toVariant(*this); }
    friend bool operator==(const Chat&, const Chat&) = default;
};

// The "data" of a chat reply: the teacher and the messages in the order received.
struct LiveChatMessageRes
{
    std::optional<TeacherInfo> teacherInfo;
    QList<Chat> chat;

    static const record::Description<LiveChatMessageRes>& fields();
    QJsonObject toJson() const { return record::toJson(*this); }
    friend bool operator==(const LiveChatMessageRes&, const LiveChatMessageRes&) = default;
};

// Throws json::ParseError; "chat" must be present.
LiveChatMessageRes liveChatMessageResFromJson(const QJsonValue& data);

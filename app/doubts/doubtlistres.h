#pragma once

// The doubt records: a doubt as listed, one entry of its conversation, and a
// subject or topic of the ask form.
#include "core/record.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

struct DoubltListRes
{
    qint64 id = 0;
    std::optional<QString> user;
    std::optional<QString> subject;
    std::optional<QString> topic;
    std::optional<QString> message;
    std::optional<QString> doubtImage;
    QJsonValue doubtAudio = QJsonValue::Undefined; // any value, an address expected
    QJsonValue doubtVideo = QJsonValue::Undefined; // only its presence counts
    std::optional<QString> doubtPdf;
    std::optional<QString> createdAt; // shown as received
    std::optional<QString> updatedAt;
    std::optional<qint64> progress; // 0 unresolved, 1 resolved

    // What a doubt card shows: "subject", "message", "time" (empty when
    // absent), the attachment addresses "image", "pdf", "audio" (empty when
    // none), "progressLabel" ("Resolved", "Unresolved", or empty for another
    // value), "hasProgress" and "resolved".
    QVariantMap card() const;

    static const record::Description<DoubltListRes>& fields();
    static DoubltListRes fromJson(const QJsonObject& object) { return record::fromJson<DoubltListRes>(object); }
    QJsonObject toJson() const { return record::toJson(*this); }
    QVariantMap toVariant() const { return record::toVariant(*this); }
    friend bool operator==(const DoubltListRes&, const DoubltListRes&) = default;
};

struct ChatDoubltListRes
{
    std::optional<qint64> id;
    std::optional<QString> user; // the writer's name
    std::optional<QString> role; // "Student" for the asker
    std::optional<QString> message;
    QJsonValue doubtImage = QJsonValue::Undefined;
    QJsonValue doubtAudio = QJsonValue::Undefined;
    QJsonValue doubtVideo = QJsonValue::Undefined;
    QJsonValue doubtPdf = QJsonValue::Undefined;
    std::optional<qint64> progress;
    std::optional<QString> createdAt;

    // What a conversation entry shows: "shown" (false with no message and no
    // attachment), "student" (the asker's side), "message", "image", "pdf",
    // "audio", "user", "time".
    QVariantMap bubble() const;

    static const record::Description<ChatDoubltListRes>& fields();
    static ChatDoubltListRes fromJson(const QJsonObject& object) { return record::fromJson<ChatDoubltListRes>(object); }
    QJsonObject toJson() const { return record::toJson(*this); }
    QVariantMap toVariant() const { return record::toVariant(*this); }
    friend bool operator==(const ChatDoubltListRes&, const ChatDoubltListRes&) = default;
};

struct DropdownKeyValueRes
{
    qint64 id = 0;
    std::optional<QString> image;
    QString name;

    static const record::Description<DropdownKeyValueRes>& fields();
    static DropdownKeyValueRes fromJson(const QJsonObject& object)
    {
        return record::fromJson<DropdownKeyValueRes>(object);
    }
    QJsonObject toJson() const { return record::toJson(*this); }
    QVariantMap toVariant() const { return record::toVariant(*this); }
    friend bool operator==(const DropdownKeyValueRes&, const DropdownKeyValueRes&) = default;
};

// The reply's "data" array as records in the order received. Each throws
// json::ParseError for a reply it cannot read.
inline QList<DoubltListRes> doubltListResFromJson(const QByteArray& text)
{
    return record::listFromJson<DoubltListRes>(json::parseText(text));
}
inline QList<ChatDoubltListRes> chatDoubltListResFromJson(const QByteArray& text)
{
    return record::listFromJson<ChatDoubltListRes>(json::parseText(text));
}
inline QList<DropdownKeyValueRes> dropdownKeyValueResFromJson(const QByteArray& text)
{
    return record::listFromJson<DropdownKeyValueRes>(json::parseText(text));
}

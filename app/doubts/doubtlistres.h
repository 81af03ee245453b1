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
    std::optional<QString> user; // the asking student's name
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

    // What a doubt card shows, each empty when the service sent none: the
    // texts, and the addresses of the attachments (an address that is not a
    // text is none).
    QString userText() const { return user.value_or(QString()); }
    QString subjectText() const { return subject.value_or(QString()); }
    QString messageText() const { return message.value_or(QString()); }
    QString createdText() const { return createdAt.value_or(QString()); }
    QString imageAddress() const { return doubtImage.value_or(QString()); }
    QString audioAddress() const;
    QString pdfAddress() const { return doubtPdf.value_or(QString()); }
    // "Resolved" for 1, "Unresolved" for 0, empty for another value; a doubt
    // without a progress has no progress line at all.
    QString progressLabel() const;
    bool hasProgress() const { return progress.has_value(); }
    bool resolved() const { return progress == 1; }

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

    // What a conversation entry shows, each empty when the service sent none
    // (an address that is not a text is none).
    QString userText() const { return user.value_or(QString()); }
    QString messageText() const { return message.value_or(QString()); }
    QString createdText() const { return createdAt.value_or(QString()); }
    QString imageAddress() const;
    QString audioAddress() const;
    QString pdfAddress() const;
    // An entry without a message and without any attachment is not shown.
    bool shown() const;
    // The asker's entries stand on the other side from the teachers'.
    bool student() const { return role == QLatin1String("Student"); }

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

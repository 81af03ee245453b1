#pragma once

// A quality offered for download: the label shown and stored ("720") and the
// address of that file. "type" is read and kept, not used.
#include "core/record.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

struct VideoQualityRes
{
    std::optional<QString> type;
    std::optional<QString> quality;
    std::optional<QString> url;
    bool stored = false; // in memory only: a copy in this quality is kept here

    static const record::Description<VideoQualityRes>& fields();
    static VideoQualityRes fromJson(const QJsonObject& object) { return record::fromJson<VideoQualityRes>(object); }
    QJsonObject toJson() const { return record::toJson(*this); }
    QVariantMap toVariant() const { return record::toVariant(*this); }
    // What the sheet shows and the stored name carries: the empty text when none.
    QString label() const { return quality.value_or(QString()); }

    friend bool operator==(const VideoQualityRes&, const VideoQualityRes&) = default;
};

// The "data" of a qualities reply: a JSON list. Throws json::ParseError.
inline QList<VideoQualityRes> videoQualityResFromJson(const QJsonValue& data)
{
    return record::listFromJson<VideoQualityRes>(data);
}

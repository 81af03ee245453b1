#pragma once

// One playable source of a video: a direct, streamable address and the quality
// label the quality choice shows (for YouTube sources the picture height, "720").
#include "core/record.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>

struct VideoUrlRes
{
    QString url;
    QString quality;

    static const record::Description<VideoUrlRes>& fields();
    static VideoUrlRes fromJson(const QJsonObject& object) { return record::fromJson<VideoUrlRes>(object); }
    QJsonObject toJson() const { return record::toJson(*this); }
    QString toJsonText() const { return record::toJsonText(*this); }
    QVariantMap toVariant() const { return record::toVariant(*this); }

    friend bool operator==(const VideoUrlRes&, const VideoUrlRes&) = default;
};

// The "data" of a sources reply: a JSON list of sources. Throws json::ParseError.
inline QList<VideoUrlRes> videoUrlResFromJson(const QJsonValue& data)
{
    return record::listFromJson<VideoUrlRes>(data);
}

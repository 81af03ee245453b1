#pragma once

#include "core/record.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>

// One live class: live now, upcoming or completed.
struct LiveClassRes
{
    QString title;
    qint64 videoId = 0;
    QString videoType; // "bunny_cdn" or another source kind
    QString startTime; // shown as received
    QString endTime;
    QString thumbnail; // a picture address; only an "http" one is shown
    QString videoUrl;  // the video code or address
    qint64 subjectId = 0;

    bool hasThumbnail() const { return thumbnail.startsWith(QLatin1String("http")); }

    static const record::Description<LiveClassRes>& fields();
    static LiveClassRes fromJson(const QJsonObject& object) { return record::fromJson<LiveClassRes>(object); }
    QJsonObject toJson() const { return record::toJson(*this); }
    QVariantMap toVariant() const { return record::toVariant(*this); }

    friend bool operator==(const LiveClassRes&, const LiveClassRes&) = default;
};

// The reply's "data": a list of classes. Throws json::ParseError.
inline QList<LiveClassRes> liveClassResFromJson(const QJsonValue& data)
{
    return record::listFromJson<LiveClassRes>(data);
}

#pragma once

#include "core/record.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// One live class: live now, upcoming or completed. QML holds it as a value of
// its own (`liveClassRes`): the wide card hands it to the live player as it is.
struct LiveClassRes
{
    Q_GADGET
    QML_VALUE_TYPE(liveClassRes)
    // What the live player reads of it.
    Q_PROPERTY(qint64 videoId MEMBER videoId)
    Q_PROPERTY(QString videoUrl MEMBER videoUrl)
    Q_PROPERTY(qint64 subjectId MEMBER subjectId)

public:
    QString title;
    qint64 videoId = 0;
    QString videoType; // "bunny_cdn" or another source kind
    QString startTime; // shown as received
    QString endTime;
    QString thumbnail; // a picture address; only an "http" one is shown
    QString videoUrl;  // the video code or address
    qint64 subjectId = 0;

    bool hasThumbnail() const { return thumbnail.startsWith(QLatin1String("http")); }
    // How the narrow layout's video player plays the class: one the service
    // hosts ("bunny_cdn") by its video id, any other from its address as a
    // YouTube video (no id).
    bool isYoutube() const { return videoType != QLatin1String("bunny_cdn"); }
    qint64 playerVideoId() const { return isYoutube() ? 0 : videoId; }
    // The record as QML holds it.
    QVariant value() const { return QVariant::fromValue(*this); }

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

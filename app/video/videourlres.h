#pragma once

// One playable source of a video: a direct, streamable address and the quality
// label the quality choice shows (for YouTube sources the picture height, "720").
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

struct VideoUrlRes
{
    Q_GADGET
    QML_VALUE_TYPE(videoUrlRes)
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(QString quality MEMBER quality)
public:
    QString url;
    QString quality;

    static VideoUrlRes fromJson(const QJsonObject& object); // throws json::ParseError
    QJsonObject toJson() const;
    QString toJsonText() const;

    friend bool operator==(const VideoUrlRes&, const VideoUrlRes&) = default;
};

// The "data" of a sources reply: a JSON list of sources. Throws json::ParseError.
QList<VideoUrlRes> videoUrlResFromJson(const QJsonValue& data);

#pragma once

#include "core/record.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>
#include <optional>

// One video lesson of a topic, and also one row of the downloaded videos: the
// where-from members and the download time are only filled in there.
struct CourseVideo
{
    QString title;
    qint64 videoId = 0;
    QString videoType; // "bunny_cdn": sources by id; anything else: a YouTube address
    QString thumbnail; // only an "http" address is shown as a picture
    QString videoUrl;
    std::optional<QString> videoQuality;
    std::optional<qint64> courseId;
    std::optional<qint64> subjectId;
    std::optional<qint64> topicId;
    std::optional<QString> videoDownloadedAt; // "dd MMM, yyyy at h:mm a", local time
    bool isDownloading = false;               // in memory only

    static const record::Description<CourseVideo>& fields();
    static CourseVideo fromJson(const QJsonObject& object) { return record::fromJson<CourseVideo>(object); }
    QJsonObject toJson() const { return record::toJson(*this); }
    QVariantMap toVariant() const { return record::toVariant(*this); }
    bool hasPicture() const { return thumbnail.startsWith(QLatin1String("http")); }
    // What a downloaded row shows; empty texts in a lesson row.
    QString qualityLabel() const { return videoQuality.value_or(QString()); }
    QString downloadedAtText() const { return videoDownloadedAt.value_or(QString()); }
};

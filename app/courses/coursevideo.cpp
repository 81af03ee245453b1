/*
 * Converts a course video between the service's JSON, its stored form and the map QML reads. JSON
 * uses snake_case keys and the QML map camelCase ones, so a new field has to be added to each
 * conversion by hand.
 */
#include "courses/coursevideo.h"

#include "kit/jsonreader.h"
#include "kit/qmlvalues.h"

CourseVideo CourseVideo::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    // isDownloading is not read, so a parsed video starts with the member's default.
    CourseVideo v;
    v.title = r.string(QStringLiteral("title"));
    v.videoId = r.integer(QStringLiteral("video_id"));
    v.videoType = r.string(QStringLiteral("video_type"));
    v.thumbnail = r.string(QStringLiteral("thumbnail"));
    v.videoUrl = r.string(QStringLiteral("video_url"));
    // From here on the fields are optional, except that nothing above may be missing its plain
    // value: these keep "not given" apart from an empty text or 0.
    v.videoQuality = r.optString(QStringLiteral("video_quality"));
    v.courseId = r.optInteger(QStringLiteral("course_id"));
    v.subjectId = r.optInteger(QStringLiteral("subject_id"));
    v.topicId = r.optInteger(QStringLiteral("topic_id"));
    v.videoDownloadedAt = r.optString(QStringLiteral("video_downloaded_at"));
    return v;
}

QJsonObject CourseVideo::toJson() const
{
    // Optional fields keep their key even when unset, with orNull supplying the value.
    // isDownloading is left out, so it does not survive a round trip.
    return {{QStringLiteral("title"), title},
            {QStringLiteral("video_id"), videoId},
            {QStringLiteral("video_type"), videoType},
            {QStringLiteral("thumbnail"), thumbnail},
            {QStringLiteral("video_url"), videoUrl},
            {QStringLiteral("video_quality"), json::orNull(videoQuality)},
            {QStringLiteral("course_id"), json::orNull(courseId)},
            {QStringLiteral("subject_id"), json::orNull(subjectId)},
            {QStringLiteral("topic_id"), json::orNull(topicId)},
            {QStringLiteral("video_downloaded_at"), json::orNull(videoDownloadedAt)}};
}

QVariantMap CourseVideo::toVariant() const
{
    // hasPicture is worked out at this moment, so the map is a snapshot. The course, subject and
    // topic ids are not handed to QML here.
    return {{QStringLiteral("title"), title},
            {QStringLiteral("videoId"), videoId},
            {QStringLiteral("videoType"), videoType},
            {QStringLiteral("thumbnail"), thumbnail},
            {QStringLiteral("videoUrl"), videoUrl},
            {QStringLiteral("hasPicture"), hasPicture()},
            {QStringLiteral("videoQuality"), qmlvalues::of(videoQuality)},
            {QStringLiteral("videoDownloadedAt"), qmlvalues::of(videoDownloadedAt)},
            {QStringLiteral("isDownloading"), isDownloading}};
}

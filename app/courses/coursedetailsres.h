#pragma once

#include "core/record.h"
#include "video/coursevideo.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// One tab of a topic's contents.
struct TabType
{
    QString lable;       // the caption
    QString key;         // "course_video", "course_pdf", or anything else (no list)
    bool status = false; // false: hidden, and its message stands in for the list
    QString message;

    static const record::Description<TabType>& fields();
    static TabType fromJson(const QJsonObject& object) { return record::fromJson<TabType>(object); }
    QJsonObject toJson() const { return record::toJson(*this); }
    QVariantMap toVariant() const { return record::toVariant(*this); }
};

// One PDF note of a topic.
struct CoursePdf
{
    qint64 pdfId = 0;
    QString pdfTitle;
    qint64 isDownloadable = 0;  // 0: read only, anything else: may be kept
    QString localFileUrl;       // despite the name, the note's network address
    QJsonValue otherSiteUrl;    // kept as received (undefined when absent)
    bool isDownloading = false; // in memory only

    static const record::Description<CoursePdf>& fields();
    static CoursePdf fromJson(const QJsonObject& object) { return record::fromJson<CoursePdf>(object); }
    QJsonObject toJson() const { return record::toJson(*this); }
    QVariantMap toVariant() const { return record::toVariant(*this); }
    // What the row shows as "isDownloadable": whether the note may be kept at all.
    bool mayBeKept() const { return isDownloadable != 0; }
};

// The contents of one topic.
struct CourseDetailsRes
{
    QList<TabType> tabType;
    std::optional<QList<CourseVideo>> courseVideo; // absent or null: none
    std::optional<QList<CoursePdf>> coursePdf;

    static const record::Description<CourseDetailsRes>& fields();
    static CourseDetailsRes fromJson(const QJsonObject& object) { return record::fromJson<CourseDetailsRes>(object); }
    QJsonObject toJson() const { return record::toJson(*this); }
};

// The reply's "data": one contents object.
inline CourseDetailsRes courseDetailsResFromJson(const QJsonValue& data)
{
    return CourseDetailsRes::fromJson(json::objectFrom(data));
}

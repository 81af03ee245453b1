#pragma once

#include "courses/coursevideo.h"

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

    static TabType fromJson(const QJsonObject& object);
    QJsonObject toJson() const;
    QVariantMap toVariant() const;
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

    static CoursePdf fromJson(const QJsonObject& object);
    QJsonObject toJson() const;
    QVariantMap toVariant() const;
};

// The contents of one topic.
struct CourseDetailsRes
{
    QList<TabType> tabType;
    std::optional<QList<CourseVideo>> courseVideo; // absent or null: none
    std::optional<QList<CoursePdf>> coursePdf;

    static CourseDetailsRes fromJson(const QJsonObject& object); // throws json::ParseError
    QJsonObject toJson() const;
};

// The reply's "data": one contents object.
CourseDetailsRes courseDetailsResFromJson(const QJsonValue& data);

#include "courses/coursedetailsres.h"

#include "kit/jsonreader.h"

#include <QJsonArray>

namespace {

template <class T> QJsonValue arrayOf(const std::optional<QList<T>>& items)
{
    if (!items)
        return QJsonValue();
    QJsonArray out;
    for (const T& item : *items)
        out.append(item.toJson());
    return out;
}

} // namespace

TabType TabType::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    TabType t;
    t.lable = r.string(QStringLiteral("lable"));
    t.key = r.string(QStringLiteral("key"));
    t.status = r.boolean(QStringLiteral("status"));
    t.message = r.string(QStringLiteral("message"));
    return t;
}

QJsonObject TabType::toJson() const
{
    return {{QStringLiteral("lable"), lable},
            {QStringLiteral("key"), key},
            {QStringLiteral("status"), status},
            {QStringLiteral("message"), message}};
}

QVariantMap TabType::toVariant() const
{
    return {{QStringLiteral("lable"), lable},
            {QStringLiteral("key"), key},
            {QStringLiteral("status"), status},
            {QStringLiteral("message"), message}};
}

CoursePdf CoursePdf::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    CoursePdf p;
    p.pdfId = r.integer(QStringLiteral("pdf_id"));
    p.pdfTitle = r.string(QStringLiteral("pdf_title"));
    p.isDownloadable = r.integer(QStringLiteral("is_downloadable"));
    p.localFileUrl = r.string(QStringLiteral("local_file_url"));
    p.otherSiteUrl = r.any(QStringLiteral("other_site_url"));
    return p;
}

QJsonObject CoursePdf::toJson() const
{
    QJsonObject out{{QStringLiteral("pdf_id"), pdfId},
                    {QStringLiteral("pdf_title"), pdfTitle},
                    {QStringLiteral("is_downloadable"), isDownloadable},
                    {QStringLiteral("local_file_url"), localFileUrl}};
    if (!otherSiteUrl.isUndefined())
        out.insert(QStringLiteral("other_site_url"), otherSiteUrl);
    return out;
}

QVariantMap CoursePdf::toVariant() const
{
    return {{QStringLiteral("pdfId"), pdfId},
            {QStringLiteral("pdfTitle"), pdfTitle},
            {QStringLiteral("isDownloadable"), isDownloadable != 0},
            {QStringLiteral("localFileUrl"), localFileUrl},
            {QStringLiteral("isDownloading"), isDownloading}};
}

CourseDetailsRes CourseDetailsRes::fromJson(const QJsonObject& object)
{
    const json::Reader r(object);
    CourseDetailsRes d;
    // "tab_type" is required: an absent list is a parse failure, not an empty one.
    if (!r.any(QStringLiteral("tab_type")).isArray())
        throw json::ParseError(QStringLiteral("key \"tab_type\" is not a list"));
    d.tabType = r.list(QStringLiteral("tab_type"), &TabType::fromJson);
    d.courseVideo = r.optList(QStringLiteral("course_video"), &CourseVideo::fromJson);
    d.coursePdf = r.optList(QStringLiteral("course_pdf"), &CoursePdf::fromJson);
    return d;
}

QJsonObject CourseDetailsRes::toJson() const
{
    QJsonArray tabs;
    for (const TabType& t : tabType)
        tabs.append(t.toJson());
    return {{QStringLiteral("tab_type"), tabs},
            {QStringLiteral("course_video"), arrayOf(courseVideo)},
            {QStringLiteral("course_pdf"), arrayOf(coursePdf)}};
}

CourseDetailsRes courseDetailsResFromJson(const QJsonValue& data)
{
    return CourseDetailsRes::fromJson(json::objectFrom(data));
}

/*
 * Ties the members of a topic's contents to their JSON keys and, for tabs and PDFs, to the roles
 * their rows show. Each table is a function-local static, built on the first call and shared by
 * reference from then on.
 */
#include "courses/coursedetailsres.h"

const record::Description<TabType>& TabType::fields()
{
    static const record::Description<TabType> description{
        record::field<&TabType::lable>("lable"),
        record::field<&TabType::key>("key"),
        record::field<&TabType::status>("status"),
        record::field<&TabType::message>("message"),
    };
    return description;
}

const record::Description<CoursePdf>& CoursePdf::fields()
{
    // The integer is_downloadable gets no role of its own; the role "isDownloadable" comes from
    // mayBeKept, so a row sees true or false for 1 or 0. isDownloading is a role without a JSON
    // key, so it is not part of the service's data.
    static const record::Description<CoursePdf> description{
        record::field<&CoursePdf::pdfId>("pdf_id"),
        record::field<&CoursePdf::pdfTitle>("pdf_title"),
        record::field<&CoursePdf::isDownloadable, record::noRole>("is_downloadable"),
        record::field<&CoursePdf::localFileUrl, record::raw>("local_file_url"),
        record::field<&CoursePdf::otherSiteUrl, record::raw>("other_site_url"),
        record::role<&CoursePdf::mayBeKept>("isDownloadable"),
        record::role<&CoursePdf::isDownloading>("isDownloading"),
    };
    return description;
}

const record::Description<CourseDetailsRes>& CourseDetailsRes::fields()
{
    // Required: an absent list is a parse failure, not an empty one.
    static const record::Description<CourseDetailsRes> description{
        record::field<&CourseDetailsRes::tabType, record::mustBePresent>("tab_type"),
        record::field<&CourseDetailsRes::courseVideo>("course_video"),
        record::field<&CourseDetailsRes::coursePdf>("course_pdf"),
    };
    return description;
}

/*
 * Ties the members of CourseVideo to the keys they carry in a record, and adds the values that are
 * offered as roles.
 */
#include "video/coursevideo.h"

const record::Description<CourseVideo>& CourseVideo::fields()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until the program exits. isDownloading is listed as a role, not a field, in keeping with
    // being held in memory only.
    static const record::Description<CourseVideo> description{
        record::field<&CourseVideo::title>("title"),
        record::field<&CourseVideo::videoId>("video_id"),
        record::field<&CourseVideo::videoType>("video_type"),
        record::field<&CourseVideo::thumbnail, record::raw>("thumbnail"),
        record::field<&CourseVideo::videoUrl, record::raw>("video_url"),
        record::field<&CourseVideo::videoQuality>("video_quality"),
        record::field<&CourseVideo::courseId>("course_id"),
        record::field<&CourseVideo::subjectId>("subject_id"),
        record::field<&CourseVideo::topicId>("topic_id"),
        record::field<&CourseVideo::videoDownloadedAt>("video_downloaded_at"),
        record::role<&CourseVideo::hasPicture>("hasPicture"),
        record::role<&CourseVideo::isDownloading>("isDownloading"),
        record::role<&CourseVideo::qualityLabel>("qualityLabel"),
        record::role<&CourseVideo::downloadedAtText>("downloadedAtText"),
    };
    return description;
}

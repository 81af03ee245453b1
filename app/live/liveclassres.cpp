/*
 * Binds the data members of a live class to their snake-case keys, and its derived getters to
 * camel-case role names, in one shared table.
 */
#include "live/liveclassres.h"

// The function-local static is built on the first call and every later call returns the same
// object, so callers may keep the reference. The quoted names are separate from the member names,
// so renaming a member leaves them as they are.
const record::Description<LiveClassRes>& LiveClassRes::fields()
{
    // One member a line, in the service's order; the formatter would pack them.
    // clang-format off
    static const auto description = record::describe(
        record::field<&LiveClassRes::title>("title"),
        record::field<&LiveClassRes::videoId>("video_id"),
        record::field<&LiveClassRes::videoType>("video_type"),
        record::field<&LiveClassRes::startTime>("start_time"),
        record::field<&LiveClassRes::endTime>("end_time"),
        record::field<&LiveClassRes::thumbnail, record::raw>("thumbnail"),
        record::field<&LiveClassRes::videoUrl, record::raw>("video_url"),
        record::field<&LiveClassRes::subjectId>("subject_id"),
        record::role<&LiveClassRes::hasThumbnail>("hasThumbnail"),
        record::role<&LiveClassRes::isYoutube>("isYoutube"),
        record::role<&LiveClassRes::playerVideoId>("playerVideoId"),
        record::role<&LiveClassRes::value, record::raw>("liveClass"));
    // clang-format on
    return description;
}

/*
 * Turns a position and a length in milliseconds into an opening place, a watched flag and a played
 * share, and lists the keys of a "Continue" row.
 */
#include "video/lessonprogress.h"

#include <algorithm>

namespace lessonprogress {

qint64 resumeAt(qint64 positionMs, qint64 durationMs)
{
    // Of 600000 ms, 594999 is resumed but 595000 gives 0; a lesson of 5000 ms or less therefore
    // opens at its start.
    if (positionMs <= 0 || durationMs <= 0 || positionMs >= durationMs - kEndMarginMs)
        return 0;
    return positionMs;
}

bool countsAsWatched(qint64 positionMs, qint64 durationMs)
{
    return durationMs > 0 && positionMs >= kWatchedShare * double(durationMs);
}

double share(qint64 positionMs, qint64 durationMs)
{
    // The clamp keeps a position beyond the length at 1, and the length check avoids dividing by
    // zero.
    return durationMs > 0 ? std::clamp(double(positionMs) / double(durationMs), 0.0, 1.0) : 0.0;
}

} // namespace lessonprogress

const record::Description<ContinueLesson>& ContinueLesson::fields()
{
    static const record::Description<ContinueLesson> description{
        record::field<&ContinueLesson::title>("title"),
        record::field<&ContinueLesson::videoId>("video_id"),
        record::field<&ContinueLesson::videoType>("video_type"),
        record::field<&ContinueLesson::thumbnail, record::raw>("thumbnail"),
        record::field<&ContinueLesson::videoUrl, record::raw>("video_url"),
        record::field<&ContinueLesson::progress>("progress"),
        record::field<&ContinueLesson::watched>("watched"),
        record::role<&ContinueLesson::hasPicture>("hasPicture"),
    };
    return description;
}

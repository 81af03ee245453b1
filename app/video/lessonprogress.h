#pragma once

#include "core/record.h"

#include <QString>

// The rules of where a lesson opens and when it counts as watched, and one row
// of the home's "Continue" strip.
namespace lessonprogress {

// The last seconds of a lesson are its end: opening there starts it over.
constexpr qint64 kEndMarginMs = 5000;
// Played this far, a lesson counts as watched.
constexpr double kWatchedShare = 0.9;

// Where a lesson left at `positionMs` of `durationMs` opens: there, or at the
// start when it was left in its last seconds, at its end or nowhere known.
qint64 resumeAt(qint64 positionMs, qint64 durationMs);
bool countsAsWatched(qint64 positionMs, qint64 durationMs);
// 0 to 1; 0 when the length is unknown.
double share(qint64 positionMs, qint64 durationMs);

} // namespace lessonprogress

struct ContinueLesson
{
    QString title;
    qint64 videoId = 0;
    QString videoType;
    QString thumbnail;
    QString videoUrl;
    double progress = 0; // 0 to 1
    bool watched = false;

    static const record::Description<ContinueLesson>& fields();
    bool hasPicture() const { return thumbnail.startsWith(QLatin1String("http")); }
};

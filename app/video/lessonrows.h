#pragma once

#include "video/coursevideo.h"

#include <optional>

// The lesson rows a video download starts from and shows itself in (the open
// topic's contents). The download holder asks them for a row's lesson and
// tells them which lesson is downloading; the root says whose rows they are,
// so the downloads know no page of the course material.
class LessonRows
{
public:
    struct Lesson
    {
        CourseVideo video;
        qint64 courseId = 0;
        qint64 subjectId = 0;
        qint64 topicId = 0;
    };

    // The lesson of the row at `row`, with the topic it was opened in.
    virtual std::optional<Lesson> lesson(int row) const = 0;
    // The rows of this video show it downloading, or no longer.
    virtual void setVideoDownloading(qint64 videoId, bool downloading) = 0;

protected:
    ~LessonRows() = default;
};

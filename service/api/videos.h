#pragma once

#include <QJsonArray>
#include <QString>

#include <optional>

class Context;
struct Service;

// The playable files of a hosted video, shared by the lesson, download and class endpoints.
namespace videos {

struct Source
{
    QString quality;   // "360", "720"
    QString container; // "mp4" or "webm"
    QString path;      // below <data>/files
};

// One source per quality, lowest first, preferring `container` where both exist.
std::vector<Source> sources(Service& service, qint64 videoId, const QString& preferred);
// The id in a YouTube address (watch, youtu.be, embed, shorts, live), or the text itself.
QString youtubeId(const QString& address);

} // namespace videos

/*
 * Builds the name and path of a stored video and the text of its download time. The name is
 * rebuilt from its values at each use, so a change to the format would leave existing files
 * unfound.
 */
#include "video/storedvideo.h"

#include <QLocale>

namespace storedvideo {

QString fileName(qint64 videoId, qint64 courseId, qint64 subjectId, qint64 topicId, const QString& quality,
                 FileSystem fileSystem)
{
    const bool windows = fileSystem == FileSystem::windows;
    const QChar separator = windows ? QLatin1Char('_') : QLatin1Char(':');
    QString label = quality;
    // Only the quality is free text; the ids are numbers. "720/hd" becomes "720_hd" on both
    // systems, while "a:b" changes only on Windows.
    for (QChar& c : label) {
        const bool refused = windows && QStringLiteral("<>:\"|?*").contains(c);
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || refused)
            c = QLatin1Char('_');
    }
    return QString::number(videoId) + separator + QString::number(courseId) + separator + QString::number(subjectId)
        + separator + QString::number(topicId) + separator + label + QStringLiteral(".mp4");
}

QString filePath(const QString& folder, qint64 videoId, qint64 courseId, qint64 subjectId, qint64 topicId,
                 const QString& quality, FileSystem fileSystem)
{
    return folder + QLatin1Char('/') + fileName(videoId, courseId, subjectId, topicId, quality, fileSystem);
}

QString downloadedAtText(const QDateTime& at)
{
    const QLocale locale;
    // Month names follow the locale, but the word "at" is fixed.
    return locale.toString(at, QStringLiteral("dd MMM, yyyy")) + QStringLiteral(" at ")
        + locale.toString(at, QStringLiteral("h:mm AP"));
}

} // namespace storedvideo

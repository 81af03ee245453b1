#pragma once

// Where a downloaded lesson video is kept, and how its download time reads.
// The name is built from the same five values when downloading, when looking
// for an existing copy, when playing and when deleting, so the rules live here
// alone.
#include <QDateTime>
#include <QString>

namespace storedvideo {

enum class FileSystem { posix, windows };

// The file system of this build: Windows does not accept ":" in file names.
constexpr FileSystem native()
{
#ifdef Q_OS_WIN
    return FileSystem::windows;
#else
    return FileSystem::posix;
#endif
}

// "12:3:4:5:720.mp4" for video 12 of course 3, subject 4, topic 5 in quality
// 720 ("12_3_4_5_720.mp4" on Windows). The quality is the service's text: a
// character that could name a folder (or that the file system refuses) becomes
// "_", so the name always stays one plain name.
QString fileName(qint64 videoId, qint64 courseId, qint64 subjectId, qint64 topicId, const QString& quality,
                 FileSystem fileSystem = native());
// The documents folder's path, "/" and the name.
QString filePath(const QString& folder, qint64 videoId, qint64 courseId, qint64 subjectId, qint64 topicId,
                 const QString& quality, FileSystem fileSystem = native());

// "05 Mar, 2026 at 4:07 PM" in the default locale.
QString downloadedAtText(const QDateTime& at);

} // namespace storedvideo

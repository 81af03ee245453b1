/*
 * Narrows the process's umask first, so that the folder and any missing parents are created
 * private, then walks the existing contents to tighten their permissions.
 */
#include "datafolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>

namespace datafolder {

bool create(const QString& path)
{
    ::umask(077);
    if (!QDir().mkpath(path))
        return false;
    ::chmod(QFile::encodeName(path).constData(), 0700);
    // Hidden and System bring in dot files and special entries, which would otherwise be skipped.
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (entry.isSymLink())
            continue; // the link's target is not ours to change
        ::chmod(QFile::encodeName(entry.filePath()).constData(), entry.isDir() ? 0700 : 0600);
    }
    return true;
}

} // namespace datafolder

/*
 * Makes files and folders that only their owner can use, and takes group and other rights from
 * existing ones. On Unix, restrictEntry does this for makeFolder, restrict and restrictTree,
 * judging each entry by lstat, while makeFile works on the descriptor it has open.
 * restrictProcessMask leaves the earlier mask in an environment variable, where userMask looks for
 * it. Elsewhere the same functions use plain Qt calls or do nothing.
 */
#include "core/privatefiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace privatefiles {

#ifdef Q_OS_UNIX
namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Clears the group and other bits of what lstat finds at `path`, when it is a
// file or folder of ours. Links, sockets and the like stay as they are.
void restrictEntry(const QByteArray& path)
{
    struct stat info = {};
    if (::lstat(path.constData(), &info) != 0 || info.st_uid != ::geteuid())
        return;
    if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode))
        return;
    // Only the owner's bits survive: 0755 becomes 0700 and 0644 becomes 0600.
    if ((info.st_mode & 077) != 0)
        ::chmod(path.constData(), info.st_mode & 0700);
}

} // namespace

void restrictProcessMask()
{
    // umask returns the mask it replaces. A value already in the variable wins, so a second call
    // does not record 077 as the user's mask.
    const mode_t before = ::umask(077);
    // The program narrowed it before Qt started and said what it was.
    if (!qEnvironmentVariableIsSet("QOR_USER_UMASK"))
        qputenv("QOR_USER_UMASK", QByteArray::number(uint(before), 8));
}

int userMask()
{
    bool ok = false;
    const int mask = qEnvironmentVariable("QOR_USER_UMASK").toInt(&ok, 8);
    // Missing text, text that is not octal and values above 0777 all give 022; "27" gives 027.
    return ok && mask >= 0 && mask <= 0777 ? mask : 022;
}

bool makeFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The missing part of the path, outermost first.
    QStringList missing;
    // With only /a present, /a/b/c yields the list /a/b, /a/b/c. The root is its own parent, which
    // ends the climb.
    for (QString at = absolute; !QFileInfo::exists(at);) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).path();
        if (parent == at)
            break;
        at = parent;
    }
    for (const QString& folder : missing) {
        const QByteArray name = native(folder);
        // EEXIST is accepted because the entry may have appeared since the check; the isDir test
        // at the end rejects one that is no folder.
        if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
            return false;
        restrictEntry(name); // the mask may have been looser than 077
    }
    return QFileInfo(absolute).isDir();
}

bool makeFile(const QString& path)
{
    const QByteArray name = native(path);
    // Without O_TRUNC an existing file keeps its contents; O_NOFOLLOW makes the call fail when the
    // path itself is a link.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat info = {};
    // Working on the descriptor keeps the check and the change on the same file, even if the path
    // is replaced meanwhile.
    if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 077) != 0)
        ::fchmod(fd, info.st_mode & 0700);
    ::close(fd);
    return true;
}

void restrict(const QString& path)
{
    restrictEntry(native(path));
}

void restrictTree(const QString& folder)
{
    struct stat info = {};
    const QByteArray top = native(folder);
    // lstat turns away a link given as the top folder, which the walk below would otherwise list
    // through.
    if (::lstat(top.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return;
    restrictEntry(top);
    // Without FollowSymlinks the walk does not descend into linked folders.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        restrictEntry(native(it.next()));
}

bool isOwnFolder(const QString& path)
{
    struct stat info = {};
    return !path.isEmpty() && ::lstat(native(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::geteuid();
}

bool isPrivateFolder(const QString& path)
{
    struct stat info = {};
    return !path.isEmpty() && ::lstat(native(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

#else

void restrictProcessMask()
{}

int userMask()
{
    return 0;
}

bool makeFolder(const QString& path)
{
    return !path.isEmpty() && QDir().mkpath(path);
}

bool makeFile(const QString& path)
{
    QFile file(path);
    return file.exists() || file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

void restrict(const QString&)
{}

void restrictTree(const QString&)
{}

bool isOwnFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

bool isPrivateFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

#endif

} // namespace privatefiles

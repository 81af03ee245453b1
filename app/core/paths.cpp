#include "core/paths.h"

#include "core/privatefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QLockFile>
#include <QMutex>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <memory>

namespace paths {
namespace {

// Inside a run's folder: held for as long as the run lasts, so that the
// start-up of another run knows the folder is in use.
const QString kRunLock = QStringLiteral(".lock");
const QString kRunPrefix = QStringLiteral("run-");
// Runs without a private runtime folder keep theirs in the shared temporary folder.
const QString kSharedPrefix = QStringLiteral("qor-");

// This run's scratch folder, removed with it (the lock first).
struct RunFolder
{
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<QLockFile> lock;
    ~RunFolder()
    {
        // A folder removed under us (its root went first) has no lock left
        // to remove: the lock is let go with the process instead of warning.
        if (lock && !QFileInfo::exists(lock->fileName()))
            (void)lock.release();
        lock.reset();
        folder.reset();
    }
};

struct State
{
    QMutex mutex;
    QString root;
    std::unique_ptr<RunFolder> run;
};

State& state()
{
    static State value;
    return value;
}

QString standard(QStandardPaths::StandardLocation location, const QString& below)
{
    const QString root = state().root;
    if (!root.isEmpty())
        return QDir(root).filePath(below);
    QString dir = QStandardPaths::writableLocation(location);
    if (location == QStandardPaths::DocumentsLocation)
        dir = QDir(dir).filePath(QStringLiteral("qor"));
    return dir;
}

// The private folder that holds the runs' folders; empty when the user has
// none, and runs then use the shared temporary folder.
QString tempBase(const QString& root)
{
    if (!root.isEmpty())
        return QDir(root).filePath(QStringLiteral("tmp"));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!privatefiles::isPrivateFolder(runtime))
        return {};
    return QDir(runtime).filePath(QStringLiteral("qor"));
}

// A fresh folder with an unpredictable name in `parent`, locked for this run.
std::unique_ptr<RunFolder> makeRun(const QString& parent, const QString& prefix)
{
    // A start-up sweeping at the same moment may take a folder between its
    // making and its lock; the lock then fails and the next one is made.
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto run = std::make_unique<RunFolder>();
        run->folder = std::make_unique<QTemporaryDir>(QDir(parent).filePath(prefix + QStringLiteral("XXXXXX")));
        if (!run->folder->isValid())
            return {};
        run->lock = std::make_unique<QLockFile>(run->folder->filePath(kRunLock));
        run->lock->setStaleLockTime(0);
        if (run->lock->tryLock(0) && privatefiles::isPrivateFolder(run->folder->path()))
            return run;
    }
    return {};
}

std::unique_ptr<RunFolder> makeRunFor(const QString& root)
{
    const QString base = tempBase(root);
    if (!base.isEmpty() && privatefiles::makeFolder(base)) {
        privatefiles::restrict(base); // an older version made it readable to all
        if (privatefiles::isPrivateFolder(base)) {
            if (auto run = makeRun(base, kRunPrefix))
                return run;
        }
    }
    if (!root.isEmpty())
        return {}; // never outside the root that was asked for
    return makeRun(QDir::tempPath(), kSharedPrefix);
}

// Whether `folder` is a run's folder whose run has ended: its lock can be
// taken. With `needLock`, a folder without a lock counts as someone else's.
bool endedRun(const QString& folder, bool needLock)
{
    const QString lockPath = QDir(folder).filePath(kRunLock);
    if (needLock && !QFileInfo::exists(lockPath))
        return false;
    QLockFile lock(lockPath);
    lock.setStaleLockTime(0); // only a run that is gone leaves its lock behind
    if (!lock.tryLock(0)) {
        // A lock that names no process is one whose run died while writing it
        // (a live run's lock is complete before it puts anything in its folder).
        qint64 pid = 0;
        QString host, application;
        return lock.error() == QLockFile::LockFailedError && !lock.getLockInfo(&pid, &host, &application);
    }
    lock.unlock();
    return true;
}

void removeEntry(const QFileInfo& entry)
{
    if (entry.isDir() && !entry.isSymLink())
        QDir(entry.absoluteFilePath()).removeRecursively();
    else
        QFile::remove(entry.absoluteFilePath());
}

} // namespace

void setRoot(const QString& root)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    s.root = root.isEmpty() ? QString() : QDir(root).absolutePath();
    s.run.reset(); // the next scratch file goes to the new place
}

QString root()
{
    return state().root;
}

QString documents()
{
    return standard(QStandardPaths::DocumentsLocation, QStringLiteral("documents"));
}

QString appData()
{
    return standard(QStandardPaths::AppDataLocation, QStringLiteral("data"));
}

QString stateDir()
{
    const QString root = state().root;
    if (!root.isEmpty())
        return appData();
    // Qt 6.4 has no standard location for it, so the XDG rule is applied here.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::home().filePath(QStringLiteral(".local/state"));
    const QString name = QCoreApplication::applicationName();
    return QDir(base).filePath(name.isEmpty() ? QStringLiteral("qor") : name);
}

QString temp()
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    // Made again when it has gone (its root removed under it, as tests do).
    if (!s.run || !QFileInfo::exists(s.run->folder->path()))
        s.run = makeRunFor(s.root);
    return s.run ? s.run->folder->path() : QString();
}

QString newTempFile(const QString& pattern)
{
    const QString folder = temp();
    if (folder.isEmpty())
        return {};
    QTemporaryFile file(QDir(folder).filePath(pattern));
    if (!file.open())
        return {};
    file.setAutoRemove(false);
    return file.fileName();
}

QString configDir()
{
    return standard(QStandardPaths::AppConfigLocation, QStringLiteral("config"));
}

QString settingsFile()
{
    return QDir(configDir()).filePath(QStringLiteral("qor.ini"));
}

QString ensure(const QString& folder)
{
    privatefiles::makeFolder(folder);
    return folder;
}

QStringList ownFolders()
{
    const QString root = state().root;
    QStringList folders{documents(), appData(), configDir()};
    if (!folders.contains(stateDir()))
        folders << stateDir();
    if (const QString base = tempBase(root); !base.isEmpty())
        folders << base;
    if (root.isEmpty()) {
        // The engine's caches (compiled QML, shaders) are the program's too.
        folders << QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        // Without an application name the standard places are the user's
        // own folders (~/.local/share itself): those are never ours.
        const QString name = QCoreApplication::applicationName();
        folders.removeIf([&](const QString& folder) {
            const QString last = QFileInfo(folder).fileName();
            return name.isEmpty() || (last != name && last != QLatin1String("qor"));
        });
    }
    return folders;
}

void restrictOwnFolders()
{
    for (const QString& folder : ownFolders())
        privatefiles::restrictTree(folder);
}

void sweepTemp()
{
    const QString root = state().root;
    const QString mine = temp();
    const auto skip = [&](const QFileInfo& entry) { return entry.absoluteFilePath() == mine; };

    // In our private folder everything is ours: runs that ended, and what
    // versions before runs had their own folders left there.
    if (const QString base = tempBase(root); privatefiles::isPrivateFolder(base)) {
        const QFileInfoList entries
            = QDir(base).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            if (skip(entry))
                continue;
            const bool run = entry.isDir() && !entry.isSymLink() && entry.fileName().startsWith(kRunPrefix);
            if (!run || endedRun(entry.absoluteFilePath(), false))
                removeEntry(entry);
        }
    }
    if (!root.isEmpty())
        return;

    // In the shared temporary folder only folders that are plainly ours: the
    // name a run gives, this user's alone, with a run's lock inside.
    static const QRegularExpression runName(QStringLiteral("^qor-[A-Za-z0-9]{6}$"));
    const QString shared = QDir::tempPath();
    const QFileInfoList entries = QDir(shared).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (skip(entry) || !runName.match(entry.fileName()).hasMatch())
            continue;
        if (privatefiles::isPrivateFolder(entry.absoluteFilePath()) && endedRun(entry.absoluteFilePath(), true))
            removeEntry(entry);
    }
    // Older versions kept their scratch files in one `qor` folder there.
    const QString legacy = QDir(shared).filePath(QStringLiteral("qor"));
    if (privatefiles::isOwnFolder(legacy))
        QDir(legacy).removeRecursively();
}

} // namespace paths

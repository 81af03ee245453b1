/*
 * Picks the folder a file dialog opens in and keeps the folder of the last chosen file, separately
 * for pictures and documents. The overloads called from QML turn the number and the URL into a
 * Kind and a path, open the settings and pass on to the static ones, which do the work. The object
 * itself has no state: what is remembered lives in the settings.
 */
#include "platform/filefolders.h"

#include "core/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QJSEngine>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString key(FileFolders::Kind kind)
{
    return kind == FileFolders::Pictures ? QStringLiteral("fileDialog/pictures")
                                         : QStringLiteral("fileDialog/documents");
}

// QML passes a plain number. Any value other than Pictures counts as Documents, so an unknown one
// still gives a usable kind.
FileFolders::Kind kindOf(int kind)
{
    return kind == FileFolders::Pictures ? FileFolders::Pictures : FileFolders::Documents;
}

} // namespace

// The JavaScript engine owns the object and deletes it; nothing here keeps the pointer.
FileFolders* FileFolders::create(QQmlEngine*, QJSEngine*)
{
    auto* folders = new FileFolders();
    QJSEngine::setObjectOwnership(folders, QJSEngine::JavaScriptOwnership);
    return folders;
}

QString FileFolders::firstFolder(Kind kind)
{
    const QString folder = QStandardPaths::writableLocation(kind == Pictures ? QStandardPaths::PicturesLocation
                                                                             : QStandardPaths::DocumentsLocation);
    // The platform names the folder even where the user has none (or has
    // only the home folder itself as that folder).
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return QDir::cleanPath(folder);
    return QDir::homePath();
}

QString FileFolders::startFolder(Kind kind, QSettings& settings)
{
    const QString kept = settings.value(key(kind)).toString();
    // A kept folder that is gone is passed over but not erased from the settings, so it is used
    // again if it comes back before another file is chosen.
    if (!kept.isEmpty() && QDir::isAbsolutePath(kept) && QFileInfo(kept).isDir())
        return kept;
    return firstFolder(kind);
}

void FileFolders::remember(Kind kind, const QString& chosenFile, QSettings& settings)
{
    if (chosenFile.isEmpty() || !QDir::isAbsolutePath(chosenFile))
        return;
    // Only the folder is kept: /home/u/a.png stores /home/u. The file itself need not exist, but
    // its folder must.
    const QString folder = QFileInfo(chosenFile).absolutePath();
    if (QFileInfo(folder).isDir())
        settings.setValue(key(kind), QDir::cleanPath(folder));
}

QUrl FileFolders::startFolder(int kind) const
{
    return QUrl::fromLocalFile(startFolder(kindOf(kind), *settings::open()));
}

void FileFolders::remember(int kind, const QUrl& chosen)
{
    // An address that is not a local file, an empty one included, leaves the remembered folder
    // unchanged.
    if (chosen.isLocalFile())
        remember(kindOf(kind), chosen.toLocalFile(), *settings::open());
}

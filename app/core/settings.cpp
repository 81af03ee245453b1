#include "core/settings.h"

#include "core/logcategories.h"
#include "core/paths.h"
#include "core/privatefiles.h"

#include <QDir>
#include <QFileInfo>

namespace settings {

std::unique_ptr<QSettings> open()
{
    const QString file = paths::settingsFile();
    paths::ensure(QFileInfo(file).absolutePath());
    // Made empty and owner-only before anything is written to it; QSettings
    // keeps the rights of the file it replaces when it saves.
    privatefiles::makeFile(file);
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

QStringList systemFolders()
{
    QStringList folders;
    for (const QString& folder : qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // Relative entries are invalid by the XDG rules: they would depend on
        // the folder qor was started in.
        if (!QDir::isRelativePath(folder) && !folders.contains(QDir::cleanPath(folder)))
            folders << QDir::cleanPath(folder);
    }
    if (folders.isEmpty())
        folders << QStringLiteral("/etc/xdg");
    return folders;
}

std::vector<std::unique_ptr<QSettings>> openSystem()
{
    std::vector<std::unique_ptr<QSettings>> files;
    for (const QString& folder : systemFolders()) {
        const QString file = QDir(folder).filePath(QStringLiteral("qor/qor.ini"));
        if (!QFileInfo(file).isFile())
            continue;
        auto s = std::make_unique<QSettings>(file, QSettings::IniFormat);
        if (s->status() != QSettings::NoError) {
            qCWarning(lcStart).noquote() << "the system settings file" << file << "cannot be read; it is left out";
            continue;
        }
        files.push_back(std::move(s));
    }
    return files;
}

} // namespace settings

#include "core/settings.h"

#include "core/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace settings {

std::unique_ptr<QSettings> open()
{
    const QString file = paths::settingsFile();
    const QString dir = QFileInfo(file).absolutePath();
    if (!QDir(dir).exists()) {
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (!QFile::exists(file)) {
        QFile created(file);
        // Created empty with owner-only rights before anything is written to it.
        if (created.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            created.close();
    }
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

} // namespace settings

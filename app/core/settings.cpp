#include "core/settings.h"

#include "core/paths.h"
#include "core/privatefiles.h"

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

} // namespace settings

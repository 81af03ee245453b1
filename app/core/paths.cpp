#include "core/paths.h"

#include <QDir>
#include <QStandardPaths>

namespace paths {
namespace {

QString& rootSlot()
{
    static QString value;
    return value;
}

QString standard(QStandardPaths::StandardLocation location, const QString& below)
{
    if (!rootSlot().isEmpty())
        return QDir(rootSlot()).filePath(below);
    QString dir = QStandardPaths::writableLocation(location);
    if (location == QStandardPaths::DocumentsLocation || location == QStandardPaths::TempLocation)
        dir = QDir(dir).filePath(QStringLiteral("qor"));
    return dir;
}

} // namespace

void setRoot(const QString& root)
{
    rootSlot() = root.isEmpty() ? QString() : QDir(root).absolutePath();
}

QString root()
{
    return rootSlot();
}

QString documents()
{
    return standard(QStandardPaths::DocumentsLocation, QStringLiteral("documents"));
}

QString appData()
{
    return standard(QStandardPaths::AppDataLocation, QStringLiteral("data"));
}

QString temp()
{
    return standard(QStandardPaths::TempLocation, QStringLiteral("tmp"));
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
    QDir().mkpath(folder);
    return folder;
}

} // namespace paths

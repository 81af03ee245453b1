#pragma once

#include <QSettings>
#include <QStringList>
#include <memory>
#include <vector>

// The settings file holds the signed-in user's record, and its session token
// where no secret store answers, so it is created readable and writable by its
// owner only, in a folder only its owner may enter.
namespace settings {

std::unique_ptr<QSettings> open();

// The folders of the system's settings, most important first: those of
// XDG_CONFIG_DIRS (absolute paths only), /etc/xdg when it names none.
QStringList systemFolders();
// The system's settings files that exist, `qor/qor.ini` in each of those
// folders, in the same order, opened for reading. They hold what an
// administrator sets for every user: the per-user file still comes first.
std::vector<std::unique_ptr<QSettings>> openSystem();

} // namespace settings

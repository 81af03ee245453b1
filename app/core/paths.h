#pragma once

#include <QString>
#include <QStringList>

// The folders the program writes to. They come from the platform's standard
// locations unless a root is set (a profile folder, or a temporary folder in
// tests), in which case every folder lives below that root.
namespace paths {

void setRoot(const QString& root); // empty: back to the platform's folders
QString root();

QString documents(); // downloaded notes and videos, the test database
QString appData();   // per-user application data (the desktop database)
QString configDir(); // the settings file
// The log: `$XDG_STATE_HOME/qor` (`~/.local/state/qor` when that is unset or
// not absolute); below a root, the root's data folder, as before.
QString stateDir();
QString settingsFile();

// Scratch files of this run (the viewer's PDF, camera shots, cropped
// pictures): a private folder of its own with an unpredictable name, made on
// first use and removed when the run ends. It lives in a private folder of the
// user: `$XDG_RUNTIME_DIR/qor` when the runtime folder is the user's alone,
// else a folder of its own in the system's temporary folder; below a root,
// in `tmp` there. Each run has its own folder, so runs that overlap never
// share a file and start-up can tell what an earlier run left.
QString temp();
// A new empty owner-only file in temp() named after `pattern`, whose
// "XXXXXX" is replaced by something unpredictable ("camera-XXXXXX.jpg").
// Empty when it cannot be made.
QString newTempFile(const QString& pattern);

// Creates the folder (and its missing parents, owner-only) if needed and
// returns it.
QString ensure(const QString& folder);

// The folders that are qor's own and everything in them is: what start-up
// makes private when an earlier version left it readable to others. Never
// a folder of the user's that merely holds one of them.
QStringList ownFolders();
// Takes group and other rights from ownFolders() and everything in them.
void restrictOwnFolders();
// Removes what earlier runs left in the scratch folders: folders of runs that
// have ended (killed ones too), and the shared `qor` folder of the system's
// temporary folder that older versions used.
void sweepTemp();

} // namespace paths

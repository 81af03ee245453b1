#pragma once

#include <QString>

// Everything qor writes is the user's alone: files readable and writable by
// their owner only (0600), folders only their owner may enter (0700),
// whatever the umask. The program narrows its umask at start, so whatever Qt
// and its plugins write is private too; the places that write qor's own
// files (settings, log, databases, downloads, recordings, scratch files)
// still ask for these rights themselves, for any host that did not.
// On Windows the rights come from the profile folders and these do nothing.
namespace privatefiles {

// 077 for the rest of the process, before anything is written.
void restrictProcessMask();
// The mask the user started qor with (022 when unknown): programs qor opens
// for the user, such as the browser, get it back.
int userMask();

// Creates the folder and its missing parents, each new one owner-only.
// Folders that already exist keep their rights. True when it exists.
bool makeFolder(const QString& path);

// Creates an empty owner-only file when none exists (so that whatever opens it
// next writes into a private file); takes group and other rights from one
// that exists. False when it cannot be made.
bool makeFile(const QString& path);

// Takes group and other rights from one file or folder we own. A symbolic
// link is left alone (its target may be anyone's).
void restrict(const QString& path);

// restrict() for a folder of ours and everything below it; links are neither
// followed nor changed, so only what lives in the folder itself is touched.
void restrictTree(const QString& folder);

// Whether the path is a real folder (not a link) of this user.
bool isOwnFolder(const QString& path);
// The same, and nobody else may enter it.
bool isPrivateFolder(const QString& path);

} // namespace privatefiles

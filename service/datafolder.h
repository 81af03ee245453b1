#pragma once

#include <QString>

// The data folder holds what only the service may read: the database, the log (which carries
// live password-reset codes) and the uploads.
namespace datafolder {

// Makes everything the service creates from now on its own (owner-only permissions, whatever
// the umask), creates the folder `path` if need be, and takes away from what an older run left
// in it every permission but the owner's: folders 0700, files 0600. False when it cannot be made.
bool create(const QString& path);

} // namespace datafolder

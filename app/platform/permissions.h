#pragma once

// The platform's permission service. Phones ask the user; on the desktop a
// program may write to the user's own folders, so storage is always granted.
#include <QString>

namespace permissions {

enum class Answer { granted, denied, permanentlyDenied, other };

Answer storageStatus();
Answer requestStorage();

// The request the downloads make: granted at once, or else asked again (and
// once more) to tell a refusal from a permanent one. Empty when granted,
// otherwise what to tell the user: "PERMISSION DENIED", "PERMISSION
// PERMANENTLY DENIED" or "PERMISSION ELSE".
QString storageRefusal();

} // namespace permissions

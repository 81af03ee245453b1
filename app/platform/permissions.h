#pragma once

// The platform's permission service. Phones ask the user; on the desktop a
// program may write to the user's own folders, so storage is always granted.
namespace permissions {

enum class Answer { granted, denied, permanentlyDenied, other };

Answer storageStatus();
Answer requestStorage();

} // namespace permissions

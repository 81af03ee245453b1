#pragma once

#include "session/userres.h"

#include <optional>

// The stored preferences: "@userlogin" (the signed-in user as JSON text) and
// "@fcmToken" (never written on the desktop).
namespace Preference {

void saveUser(const UserRes& user);
std::optional<UserRes> getUser(); // none when absent, empty or unreadable
std::optional<QString> getFcmToken();
void logout(); // removes "@userlogin" only

} // namespace Preference

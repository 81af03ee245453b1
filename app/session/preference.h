#pragma once

#include "session/userres.h"

#include <QCoroTask>
#include <optional>

// The stored preferences: "@userlogin" (the signed-in user as JSON text) and
// "@fcmToken" (never written on the desktop).
//
// The user's token goes to the desktop's secret store (session/tokenstore.h)
// under a key of this settings file, and "@userlogin" keeps the record with
// its token empty. Where no store answers, the whole record stays in the
// owner-only settings file, as in earlier versions, and the log says so once.
namespace Preference {

QCoro::Task<> saveUser(UserRes user);
// The stored user with its token; none when absent, empty or unreadable, or
// when its token is in a store that does not answer. A token still in the
// settings file (from an earlier version, or kept there while no store
// answered) moves to the store when one answers.
QCoro::Task<std::optional<UserRes>> getUser();
std::optional<QString> getFcmToken();
// Removes "@userlogin" only, at once, and its token from the secret store;
// callers need not wait for the store.
QCoro::Task<> logout();

// The secret store's key for the token of this settings file: its path.
QString tokenKey();

} // namespace Preference

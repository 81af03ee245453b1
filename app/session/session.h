#pragma once

#include <QString>

// The signed-in user's session token, the "token" field of every feature
// request; empty when nobody is signed in.
namespace session {

QString token();

} // namespace session

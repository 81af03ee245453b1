#pragma once

#include <QUrl>
#include <functional>

// Opens addresses outside the program. Only http and https addresses are handed
// to the platform: anything else (file:, javascript:, custom schemes sent by the
// service) ends with "Could not launch <address>" in the log and nothing runs.
// Telling the user is the screens' part (Utils::openUrl).
namespace urllauncher {

enum class Result { Opened, Empty, Refused };

// The platform's opener by default; tests put their own in (an empty one
// brings the platform's back).
void setOpener(std::function<bool(const QUrl&)> opener);

Result openUrl(const QString& address);

} // namespace urllauncher

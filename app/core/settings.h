#pragma once

#include <QSettings>
#include <memory>

// The settings file holds the signed-in user's record, and its session token
// where no secret store answers, so it is created readable and writable by its
// owner only, in a folder only its owner may enter.
namespace settings {

std::unique_ptr<QSettings> open();

} // namespace settings

#pragma once

#include <QString>

// The service's log: standard error and, once a data folder is known, <data>/service.log.
// Lines never carry passwords, tokens or the client key; the one secret written on purpose is
// the password-reset code, because this stand-in has no SMS gateway.
namespace servicelog {
void openFile(const QString& path);
void write(const QString& line);
} // namespace servicelog

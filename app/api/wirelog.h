#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

class Form;

// Diagnostic lines of the request layer, in the logging category "qor.api"
// (debug level, off unless enabled). Secrets never reach them: the client key is
// left out, and passwords, one-time codes and tokens are written as "***".
// Each request (address and masked fields, one line) and each failure also go
// to the installed log file, always; reply bodies never do.
namespace wirelog {

void request(const QUrl& url, const QHash<QByteArray, QByteArray>& headers, const Form& form);
void response(const QByteArray& body);
void error(const QString& text);

// The reply body with every "token" member, at any depth, written as "***".
QByteArray maskedBody(const QByteArray& body);

} // namespace wirelog

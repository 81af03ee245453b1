#pragma once

#include <QByteArray>
#include <QString>

// Tokens, password hashes and one-time codes.
namespace secrets {

// A fresh 256-bit session token as 64 hexadecimal characters.
QString newToken();
// What the database keeps of a token or a code: its SHA-256, so a copied database opens no session.
QString digest(const QString& secret);

// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>" with a random 16-byte salt.
QString hashPassword(const QString& password);
bool verifyPassword(const QString& password, const QString& stored);
// A hash of a password nobody knows, made like every stored one: checking a password against it
// takes as long as against a user's, so a sign-in of an unknown number is refused no faster.
const QString& standInHash();

// A uniformly drawn six-digit code, leading zeros kept.
QString newResetCode();
// A random name for a stored upload (32 hexadecimal characters).
QString randomName();

bool sameBytes(const QByteArray& a, const QByteArray& b);

} // namespace secrets

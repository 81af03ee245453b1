#pragma once

#include <QJsonValue>
#include <QString>

#include <chrono>
#include <optional>
#include <string>

// The envelope every endpoint answers with: {"status", "message", "data"[, "extra"]}.
struct Reply
{
    bool status = true;
    QString message;
    QJsonValue data = QJsonValue::Null;
    QJsonValue extra = QJsonValue::Undefined; // left out of the body while undefined
    // When the reply may go out at the earliest (a sign-in's turn); until then it is held
    // without a worker waiting for it.
    std::optional<std::chrono::steady_clock::time_point> notBefore;

    static Reply ok(QJsonValue data, QString message = QStringLiteral("Success"));
    static Reply fail(QString message);
    std::string body() const;
};

// Thrown by handlers and form readers: the request was understood but cannot be done.
// It becomes a status-false reply carrying `message`.
struct ApiError
{
    QString message;
};

// Thrown where a valid session is needed and the token is unknown, expired or missing.
struct SessionExpired
{};

// Exactly what the client watches for to end its session.
inline const QString sessionExpiredMessage = QStringLiteral("User token not available");

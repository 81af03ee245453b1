#pragma once

// The network time client: one SNTP exchange (RFC 4330) with the configured
// time server, giving the offset of the local clock from the server's.
#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <optional>

namespace networktime {

struct Server
{
    QString host;
    quint16 port = 123;
};

// "host", "host:port", "[v6 address]" or "[v6 address]:port"; none for an
// empty text, a bad port or a bare IPv6 address with a port.
std::optional<Server> parseServer(const QString& text);

struct Result
{
    bool ok = false;
    qint64 offsetMs = 0; // the server's clock minus the local clock
    qint64 roundTripMs = 0;
    QString error; // why there is no time, when not ok
};

// One exchange: a client request, then the first reply that answers it (a
// server reply whose originate time is our own transmit time). Replies that do
// not answer it are ignored; no answer within `timeoutMs` is a failure.
QCoro::Task<Result> query(Server server, int timeoutMs);

// The wire format, for the exchange and its tests.
namespace sntp {
QByteArray request(qint64 transmitMs, QByteArray* transmitStamp);
qint64 stampToMs(const char* eightBytes); // NTP time stamp to Unix milliseconds
QByteArray msToStamp(qint64 unixMs);
// Reads a reply to the request whose transmit stamp is `sent`, received at
// `receivedMs`; none when the packet does not answer it or refuses time.
std::optional<Result> readReply(const QByteArray& packet, const QByteArray& sent, qint64 sentMs, qint64 receivedMs);
} // namespace sntp

} // namespace networktime

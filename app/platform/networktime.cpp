/*
 * Asks a time server over SNTP how far the local clock is off, without changing that clock.
 * parseServer() turns a typed address into host and port; query() sends one UDP request and waits
 * for the answer until its time limit. The sntp functions build the packet and judge the reply
 * without touching the network, with times passed in as Unix milliseconds. The stamp written into
 * the request ties the two halves together: a reply counts only if it echoes it.
 */
#include "platform/networktime.h"

#include <QCoroAbstractSocket>
#include <QElapsedTimer>
#include <QUdpSocket>
#include <QtEndian>
#include <algorithm>
#include <memory>

namespace networktime {

namespace {

// Seconds from the NTP epoch (1900) to the Unix epoch (1970).
constexpr qint64 kEpochOffset = 2208988800LL;

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

// Takes a host with or without a port, and an IPv6 address in brackets when a port follows:
// [::1]:123 gives host ::1 and port 123. Exactly one colon separates a port; with more, the whole
// text is a bare IPv6 address.
std::optional<Server> parseServer(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    Server server;
    QString portText;
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (close < 0)
            return std::nullopt;
        server.host = t.mid(1, close - 1);
        const QString rest = t.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return std::nullopt;
            portText = rest.mid(1);
        }
    } else if (t.count(QLatin1Char(':')) == 1) {
        server.host = t.section(QLatin1Char(':'), 0, 0);
        portText = t.section(QLatin1Char(':'), 1);
    } else {
        server.host = t; // a name, an IPv4 address or a bare IPv6 address
    }
    if (server.host.isEmpty())
        return std::nullopt;
    // Null means no port was written, and the Server keeps its default one.
    if (!portText.isNull()) {
        bool ok = false;
        const uint port = portText.toUInt(&ok);
        if (!ok || port == 0 || port > 65535)
            return std::nullopt;
        server.port = quint16(port);
    }
    return server;
}

namespace sntp {

// A stamp is 32 bits of seconds and 32 bits of binary fraction, both big-endian. 1500 ms gives
// 2208988801 seconds and the fraction 2147483648, which is one half. The cast to 32 bits drops the
// era, which stampToMs() works out again.
QByteArray msToStamp(qint64 unixMs)
{
    const qint64 seconds = unixMs / 1000 + kEpochOffset;
    const quint64 fraction = (quint64(unixMs % 1000) << 32) / 1000;
    QByteArray out(8, Qt::Uninitialized);
    qToBigEndian(quint32(seconds), out.data());
    qToBigEndian(quint32(fraction), out.data() + 4);
    return out;
}

// Reverses msToStamp(), but both round down, so a millisecond can be lost: 1 ms becomes the
// fraction 4294967, which reads back as 0. Echoed stamps are therefore compared as bytes, not as
// times.
qint64 stampToMs(const char* eightBytes)
{
    const quint32 seconds = qFromBigEndian<quint32>(eightBytes);
    const quint32 fraction = qFromBigEndian<quint32>(eightBytes + 4);
    // Stamps wrap in 2036: a seconds value with the top bit clear is of the next era.
    const qint64 era = (seconds & 0x80000000u) ? 0 : (qint64(1) << 32);
    return (era + qint64(seconds) - kEpochOffset) * 1000 + qint64((quint64(fraction) * 1000) >> 32);
}

QByteArray request(qint64 transmitMs, QByteArray* transmitStamp)
{
    QByteArray packet(48, '\0');
    packet[0] = char(0x23); // no leap warning, version 4, mode 3 (client)
    *transmitStamp = msToStamp(transmitMs);
    // Bytes 40 to 47 are the transmit time. The server copies them into bytes 24 to 31 of its
    // reply, where readReply() looks for them.
    packet.replace(40, 8, *transmitStamp);
    return packet;
}

// An empty result means the packet is not a usable answer and the caller should go on waiting. A
// Result with an error text means the server did answer but has no time to give, so waiting longer
// is pointless.
std::optional<Result> readReply(const QByteArray& packet, const QByteArray& sent, qint64 sentMs, qint64 receivedMs)
{
    if (packet.size() < 48)
        return std::nullopt;
    const int mode = packet.at(0) & 0x7;
    const int version = (packet.at(0) >> 3) & 0x7;
    if ((mode != 4 && mode != 5) || version < 1 || version > 4)
        return std::nullopt;
    // Only the answer to our own request counts: it echoes our transmit stamp.
    if (packet.mid(24, 8) != sent)
        return std::nullopt;
    const int leap = (quint8(packet.at(0)) >> 6) & 0x3;
    const int stratum = quint8(packet.at(1));
    // Stratum 0 is a refusal by the server, and leap value 3 means its clock is not synchronised.
    // This comes after the echo check, so a stray packet cannot end the query with a refusal.
    if (stratum == 0 || stratum > 15 || leap == 3) {
        Result refused;
        refused.error = stratum == 0 ? QStringLiteral("the time server refused the request")
                                     : QStringLiteral("the time server is not synchronised");
        return refused;
    }
    if (packet.mid(40, 8) == QByteArray(8, '\0'))
        return std::nullopt; // a reply without a transmit time carries no time
    const qint64 serverReceived = stampToMs(packet.constData() + 32);
    const qint64 serverSent = stampToMs(packet.constData() + 40);
    Result result;
    result.ok = true;
    // The mean of the two differences cancels the travel time if both ways take equally long. Sent
    // at 1000, received by the server at 1510, answered at 1520 and back at 1030 gives (510 + 490)
    // / 2 = 500: the server is 500 ms ahead.
    result.offsetMs = ((serverReceived - sentMs) + (serverSent - receivedMs)) / 2;
    // The server's own working time is taken off: in the same example 30 - 10 = 20 ms. Rounding of
    // the stamps can push a very short trip below zero, hence the floor.
    result.roundTripMs = std::max<qint64>(0, (receivedMs - sentMs) - (serverSent - serverReceived));
    return result;
}

} // namespace sntp

QCoro::Task<Result> query(Server server, int timeoutMs)
{
    Result failed;
    auto socket = std::make_unique<QUdpSocket>();
    QElapsedTimer clock;
    clock.start();
    // One time limit covers connecting and waiting together. The floor of 1 ms keeps a spent limit
    // from becoming a zero or negative timeout, and a negative one would mean waiting without end.
    auto left = [&] { return std::max<int>(1, timeoutMs - int(clock.elapsed())); };

    socket->connectToHost(server.host, server.port);
    // For UDP this looks up the host and fixes the peer; no packet goes out, so success does not
    // show that a server is there.
    if (!co_await qCoro(socket.get()).waitForConnected(left())) {
        failed.error = socket->error() == QAbstractSocket::HostNotFoundError
            ? QStringLiteral("the time server %1 is not known").arg(server.host)
            : QStringLiteral("no connection to the time server %1").arg(server.host);
        co_return failed;
    }
    QByteArray sent;
    // Taken after the host lookup, whose duration would otherwise count as travel time.
    const qint64 sentMs = nowMs();
    const QByteArray packet = sntp::request(sentMs, &sent);
    if (socket->write(packet) != packet.size()) {
        failed.error = socket->errorString();
        co_return failed;
    }
    while (clock.elapsed() < timeoutMs) {
        if (!socket->hasPendingDatagrams() && !co_await qCoro(socket.get()).waitForReadyRead(left()))
            break;
        while (socket->hasPendingDatagrams()) {
            QByteArray reply(int(std::max<qint64>(0, socket->pendingDatagramSize())), Qt::Uninitialized);
            const qint64 n = socket->readDatagram(reply.data(), reply.size());
            // Read straight after the datagram, before any checking, because a delay here would
            // shift the offset by half its length.
            const qint64 receivedMs = nowMs();
            if (n < 0)
                continue;
            reply.truncate(int(n));
            // A packet that readReply() rejects is dropped and the loop waits on with the time
            // left.
            if (const auto result = sntp::readReply(reply, sent, sentMs, receivedMs))
                co_return *result;
        }
    }
    failed.error = QStringLiteral("no answer from the time server %1 within %2 ms").arg(server.host).arg(timeoutMs);
    co_return failed;
}

} // namespace networktime

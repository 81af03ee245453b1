#include "timeservice.h"

#include "serviceclock.h"

#include <QtEndian>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int packetSize = 48;
constexpr int clientMode = 3, serverMode = 4;
// The service is its own reference clock: a primary server with a local source.
constexpr int stratum = 1;
constexpr char referenceId[] = "LOCL";
constexpr qint8 precision = -20; // about a microsecond: the stamps come from a microsecond clock
// Seconds from the NTP epoch (1900) to the Unix epoch (1970).
constexpr qint64 epochOffset = 2208988800LL;

void putStamp(char* at, qint64 unixUs)
{
    const qint64 seconds = unixUs / 1000000 + epochOffset;
    const quint64 fraction = (quint64(unixUs % 1000000) << 32) / 1000000;
    // Stamps carry the seconds modulo 2^32, so the era after 2036 wraps as the format intends.
    qToBigEndian(quint32(quint64(seconds)), at);
    qToBigEndian(quint32(fraction), at + 4);
}

} // namespace

TimeService::TimeService() : wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{}

TimeService::~TimeService()
{
    stop();
    if (socket_ >= 0)
        ::close(socket_);
    if (wake_ >= 0)
        ::close(wake_);
}

int TimeService::bind(const QString& host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), std::to_string(port).c_str(), &hints, &found) != 0)
        return -1;
    for (addrinfo* address = found; address && socket_ < 0; address = address->ai_next) {
        const int sock = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (sock < 0)
            continue;
        if (::bind(sock, address->ai_addr, address->ai_addrlen) == 0)
            socket_ = sock;
        else
            ::close(sock);
    }
    freeaddrinfo(found);
    if (socket_ < 0)
        return -1;
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    if (getsockname(socket_, reinterpret_cast<sockaddr*>(&bound), &length) != 0)
        return -1;
    return bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<const sockaddr_in6&>(bound).sin6_port)
                                       : ntohs(reinterpret_cast<const sockaddr_in&>(bound).sin_port);
}

void TimeService::start()
{
    if (socket_ >= 0 && !thread_.joinable())
        thread_ = std::thread([this] { run(); });
}

void TimeService::stop()
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

QByteArray TimeService::answer(const QByteArray& request, qint64 receivedUs, qint64 transmitUs)
{
    if (request.size() < packetSize)
        return {};
    const int version = (quint8(request.at(0)) >> 3) & 0x7;
    const int mode = request.at(0) & 0x7;
    if (mode != clientMode || version < 1 || version > 4)
        return {};
    QByteArray reply(packetSize, '\0');
    char* out = reply.data();
    out[0] = char((version << 3) | serverMode); // no leap warning
    out[1] = char(stratum);
    out[2] = request.at(2); // the client's poll interval, as the protocol asks
    out[3] = char(precision);
    // Root delay and dispersion stay zero: the service is its own reference.
    std::copy(referenceId, referenceId + 4, out + 12);
    putStamp(out + 16, receivedUs / 1000000 * 1000000);                      // last set: this second
    std::copy(request.constData() + 40, request.constData() + 48, out + 24); // originate = their transmit
    putStamp(out + 32, receivedUs);
    putStamp(out + 40, transmitUs);
    return reply;
}

void TimeService::run()
{
    char buffer[1024];
    for (;;) {
        pollfd entries[2] = {{socket_, POLLIN, 0}, {wake_, POLLIN, 0}};
        const int ready = ::poll(entries, 2, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || entries[1].revents)
            return;
        sockaddr_storage from{};
        socklen_t fromLength = sizeof from;
        const ssize_t got
            = ::recvfrom(socket_, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fromLength);
        const qint64 receivedUs = serviceclock::nowUs();
        if (got <= 0)
            continue;
        const QByteArray reply
            = answer(QByteArray::fromRawData(buffer, qsizetype(got)), receivedUs, serviceclock::nowUs());
        if (!reply.isEmpty())
            ::sendto(socket_, reply.constData(), size_t(reply.size()), MSG_DONTWAIT,
                     reinterpret_cast<const sockaddr*>(&from), fromLength);
    }
}

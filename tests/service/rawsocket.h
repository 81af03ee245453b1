#pragma once

// Plain TCP connections to a running qor-service, for tests that must send what no HTTP
// client would: half a request, a body one byte at a time, a reply never read.

#include "support/qorservice.h"

#include <QElapsedTimer>
#include <QUrl>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace servicetest {

// A connection to the service, closed with the object.
class RawConnection
{
public:
    // `receiveBuffer` above 0 sets a small receive buffer before connecting, so a reply that is
    // not read fills the connection after a few kilobytes.
    explicit RawConnection(const QorService& service, int receiveBuffer = 0)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0)
            return;
        if (receiveBuffer > 0)
            setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(QUrl(service.origin()).port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~RawConnection()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    bool send(const std::string& bytes)
    {
        size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            sent += size_t(n);
        }
        return true;
    }

    // Sends what fits without waiting; answers how many bytes went, or -1 once the connection
    // has failed (reset or closed by the service).
    ssize_t sendSome(const std::string& bytes)
    {
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
        return n;
    }

    // Reads until the service closes the connection or `timeoutMs` pass; answers whether it
    // closed, and everything read in `received`.
    bool waitForClose(int timeoutMs, std::string* received = nullptr)
    {
        QElapsedTimer timer;
        timer.start();
        char buffer[16384];
        while (timer.elapsed() < timeoutMs) {
            pollfd entry{fd_, POLLIN, 0};
            if (::poll(&entry, 1, int(timeoutMs - timer.elapsed())) <= 0)
                continue;
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0)
                return true;
            if (received)
                received->append(buffer, size_t(got));
        }
        return false;
    }

    // Reads until `marker` has arrived, the connection closes or `timeoutMs` pass; answers
    // what was read.
    std::string readUntil(const std::string& marker, int timeoutMs)
    {
        std::string received;
        QElapsedTimer timer;
        timer.start();
        char buffer[4096];
        while (received.find(marker) == std::string::npos && timer.elapsed() < timeoutMs) {
            pollfd entry{fd_, POLLIN, 0};
            if (::poll(&entry, 1, int(timeoutMs - timer.elapsed())) <= 0)
                continue;
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            received.append(buffer, size_t(got));
        }
        return received;
    }

    // Reads one whole reply: a body of its Content-Length, or without one up to the close;
    // empty when none arrived in time.
    std::string readReply(int timeoutMs)
    {
        std::string received = readUntil("\r\n\r\n", timeoutMs);
        const size_t headEnd = received.find("\r\n\r\n");
        if (headEnd == std::string::npos)
            return {};
        const size_t at = received.find("Content-Length: ");
        if (at == std::string::npos || at > headEnd) {
            waitForClose(timeoutMs, &received);
            return received;
        }
        const size_t length = std::stoul(received.substr(at + 16));
        while (received.size() < headEnd + 4 + length) {
            pollfd entry{fd_, POLLIN, 0};
            if (::poll(&entry, 1, timeoutMs) <= 0)
                return {};
            char buffer[4096];
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0)
                return {};
            received.append(buffer, size_t(got));
        }
        return received;
    }

    // Bytes that have arrived and wait to be read.
    int pending() const
    {
        int count = 0;
        return ::ioctl(fd_, FIONREAD, &count) == 0 ? count : -1;
    }

    // Whether the service still holds the connection open: it has neither closed nor reset it.
    bool heldOpen() const
    {
        tcp_info info{};
        socklen_t length = sizeof info;
        return getsockopt(fd_, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 && info.tcpi_state == TCP_ESTABLISHED;
    }

private:
    int fd_ = -1;
};

// Hundreds of connections need more open files than a shell's default allows.
inline void allowManyFiles()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

inline std::string pingRequestFor(const QorService& service, const std::string& extraHeaders = {})
{
    return "POST /backend/api/v1/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\nAuthorization: "
        + service.clientKey().toStdString() + "\r\n" + extraHeaders + "\r\n";
}

} // namespace servicetest

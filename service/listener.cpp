#include "listener.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// One accepted connection as the library's request parser reads and writes it.
class Connection final : public httplib::Stream
{
public:
    Connection(int sock, int wake, milliseconds readTimeout, milliseconds writeTimeout)
        : sock_(sock), wake_(wake), readTimeout_(readTimeout), writeTimeout_(writeTimeout)
    {}

    // Waits for the next request to begin; false when the connection stayed idle for
    // `idleTimeout` or the service is stopping.
    bool awaitRequest(milliseconds idleTimeout) { return buffered() > 0 || wait(POLLIN, idleTimeout, true); }

    // Reads of the request line and headers share one deadline; the body has only the
    // per-read timeout, so a large upload over a slow line is not cut off.
    void beginHeaders(milliseconds timeout) { headerDeadline_ = Clock::now() + timeout; }
    void endHeaders() { headerDeadline_.reset(); }

    bool is_readable() const override { return buffered() > 0 || wait(POLLIN, readTimeout(), true); }
    bool is_writable() const override { return wait(POLLOUT, writeTimeout_, false); }

    ssize_t read(char* ptr, size_t size) override
    {
        if (buffered() == 0) {
            if (!wait(POLLIN, readTimeout(), true))
                return -1;
            // The parser reads lines a byte at a time, so small reads are served from a buffer.
            if (size < sizeof buffer_) {
                const ssize_t got = receive(buffer_, sizeof buffer_);
                if (got <= 0)
                    return got;
                start_ = 0;
                end_ = size_t(got);
            } else {
                return receive(ptr, size);
            }
        }
        const size_t taken = std::min(size, buffered());
        std::memcpy(ptr, buffer_ + start_, taken);
        start_ += taken;
        return ssize_t(taken);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        if (!is_writable())
            return -1;
        ssize_t sent;
        do
            sent = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        while (sent < 0 && errno == EINTR);
        return sent;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { address(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { address(false, ip, port); }
    socket_t socket() const override { return sock_; }

private:
    size_t buffered() const { return end_ - start_; }

    milliseconds readTimeout() const
    {
        if (!headerDeadline_)
            return readTimeout_;
        const auto left = std::chrono::duration_cast<milliseconds>(*headerDeadline_ - Clock::now());
        return std::clamp(left, milliseconds(0), readTimeout_);
    }

    ssize_t receive(char* ptr, size_t size)
    {
        ssize_t got;
        do
            got = ::recv(sock_, ptr, size, 0);
        while (got < 0 && errno == EINTR);
        return got;
    }

    // Waits up to `timeout` for `events` on the socket; a wakeable wait also ends, with false,
    // when the service stops.
    bool wait(short events, milliseconds timeout, bool wakeable) const
    {
        const auto deadline = Clock::now() + timeout;
        for (;;) {
            pollfd entries[2] = {{sock_, events, 0}, {wake_, POLLIN, 0}};
            const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
            const int ready = ::poll(entries, wakeable ? 2 : 1, int(std::max<long long>(0, left.count())));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0 || (wakeable && entries[1].revents))
                return false;
            return entries[0].revents != 0; // errors and hang-ups too: the next call reports them
        }
    }

    void address(bool remote, std::string& ip, int& port) const
    {
        sockaddr_storage storage{};
        socklen_t length = sizeof storage;
        auto* address = reinterpret_cast<sockaddr*>(&storage);
        if ((remote ? getpeername(sock_, address, &length) : getsockname(sock_, address, &length)) != 0)
            return;
        char host[NI_MAXHOST], service[NI_MAXSERV];
        if (getnameinfo(address, length, host, sizeof host, service, sizeof service, NI_NUMERICHOST | NI_NUMERICSERV)
            == 0) {
            ip = host;
            port = std::atoi(service);
        }
    }

    const int sock_;
    const int wake_;
    const milliseconds readTimeout_, writeTimeout_;
    std::optional<Clock::time_point> headerDeadline_;
    char buffer_[4096];
    size_t start_ = 0, end_ = 0;
};

milliseconds duration(time_t seconds, time_t microseconds)
{
    return milliseconds(seconds * 1000 + microseconds / 1000);
}

} // namespace

Listener::Listener() : wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{}

Listener::~Listener()
{
    if (wake_ >= 0)
        ::close(wake_);
}

int Listener::bind(const std::string& host, int port)
{
    const int bound = port == 0 ? bind_to_any_port(host) : bind_to_port(host, port) ? port : -1;
    // The library listens with a queue of five; a client opening its usual handful of
    // connections at once then finds the queue full now and then and waits a second for its
    // SYN to be sent again. Listening again on the bound socket only lengthens the queue.
    if (bound > 0)
        ::listen(svr_sock_, SOMAXCONN);
    return bound;
}

Listener& Listener::setHeaderTimeout(std::chrono::milliseconds timeout)
{
    headerTimeout_ = timeout;
    return *this;
}

void Listener::shutdown()
{
    stopping_ = true;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
    stop();
}

bool Listener::process_and_close_socket(socket_t sock)
{
    Connection connection(sock, wake_, duration(read_timeout_sec_, read_timeout_usec_),
                          duration(write_timeout_sec_, write_timeout_usec_));
    bool ok = false;
    for (size_t served = 0; !stopping_ && served < keep_alive_max_count_; ++served) {
        if (!connection.awaitRequest(std::chrono::seconds(keep_alive_timeout_sec_)) || stopping_)
            break;
        connection.beginHeaders(headerTimeout_);
        bool closedByClient = false;
        const bool last = served + 1 == keep_alive_max_count_;
        ok = process_request(connection, last, closedByClient, [&connection](httplib::Request& request) {
            connection.endHeaders();
            // Left in the request, the library would cut every reply to the ranges asked
            // for, injected faults and error replies included; files answer them themselves.
            request.ranges.clear();
        });
        if (!ok || closedByClient)
            break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

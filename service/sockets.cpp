#include "sockets.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <netinet/in.h>
#include <sys/socket.h>

namespace sockets {
namespace {

int portOf(const sockaddr_storage& address)
{
    return address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port)
                                         : ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

// Calls `visit(fd, remotePort, localPort)` for every connected socket; stops when it answers true.
void forEachConnection(const std::function<bool(int, int, int)>& visit)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_storage peer{}, local{};
        socklen_t peerLength = sizeof peer, localLength = sizeof local;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0
            || getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0)
            continue;
        if (visit(fd, portOf(peer), portOf(local)))
            return;
    }
}

} // namespace

int connection(int remotePort, int localPort)
{
    int found = -1;
    forEachConnection([&](int fd, int remote, int local) {
        if (remote == remotePort && local == localPort)
            found = fd;
        return found >= 0;
    });
    return found;
}

} // namespace sockets

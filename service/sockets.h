#pragma once

// The HTTP library hands no sockets to handlers; these find the service's connections among
// the process's open files by their end points.
namespace sockets {

// The connection from `remotePort` to `localPort`, or -1.
int connection(int remotePort, int localPort);
// Ends reading on every accepted connection to `localPort`, so idle keep-alive connections
// let go of their worker threads at once instead of after the keep-alive timeout.
void stopReadingAll(int localPort);

} // namespace sockets

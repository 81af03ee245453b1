#pragma once

// The HTTP library hands no sockets to handlers; these find the service's connections among
// the process's open files by their end points.
namespace sockets {

// The connection from `remotePort` to `localPort`, or -1.
int connection(int remotePort, int localPort);

} // namespace sockets

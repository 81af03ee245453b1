#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>

// The HTTP server with our own handling of each connection. The library's loop keeps a worker
// busy-polling for as long as a connection is idle and lets a client that sends one byte now
// and then keep its worker for good; here a connection waits without spinning, an idle one is
// closed after the keep-alive timeout, a request line and headers must arrive within
// `headerTimeout` of their first byte, and shutdown wakes every waiting connection at once.
// The library never applies a Range header: a handler that serves ranges reads the header.
class Listener : public httplib::Server
{
public:
    Listener();
    ~Listener() override;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Binds to `host`; port 0 picks a free port. Answers the bound port, or -1.
    int bind(const std::string& host, int port);
    Listener& setHeaderTimeout(std::chrono::milliseconds timeout);
    // Stops accepting and ends every connection that is between requests or still sending
    // one; requests being answered are answered first. Safe from any thread.
    void shutdown();

private:
    bool process_and_close_socket(socket_t sock) override;

    std::chrono::milliseconds headerTimeout_{5000};
    std::atomic<bool> stopping_{false};
    int wake_ = -1; // an eventfd that becomes readable on shutdown
};

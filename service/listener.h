#pragma once

#include "connection.h"
#include "workers.h"

#include <httplib.h>

#include <atomic>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// The HTTP server with our own connection loop in place of the library's, which gives every
// connection a worker thread from its first byte to its close, so that connections that are
// idle, send their head slowly or never finish it hold all workers. Here one thread watches
// every connection (epoll) while it is idle or still sending its request head; only a
// connection with a whole head buffered gets a worker (Workers), and between requests it comes
// back to the loop. A request's body and reply are bounded by the ConnectionLimits. Beyond
// `maxConnections` the connection that has waited longest without a request (or with half of
// one) is closed to make room. Shutdown closes every waiting connection at once and answers the
// requests in flight first.
//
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
    void setLimits(const ConnectionLimits& limits, size_t maxConnections);
    // Answers requests until shutdown().
    void run();
    // Stops accepting, closes every connection that is between requests or still sending its
    // head, and returns from run() once the requests in flight are answered. Safe from any thread.
    void shutdown();

    // For a handler, about the connection of the request it is answering on this thread.
    // How many bytes the request's body may have (the body as sent, with its framing); reading
    // beyond fails.
    static void limitBody(std::uint64_t bytes);
    static bool bodyOverLimit();
    // The reply leaves the body (partly) unread, so the connection cannot carry another
    // request: it is closed after the reply, and up to `discard` bytes that the client may still
    // be sending are thrown away first, so that the client gets to read the reply.
    static void closeAfterReply(std::uint64_t discard);
    // The reply is sent at `at` and not before; meanwhile no worker waits for it.
    static void replyAt(SteadyClock::time_point at);

private:
    enum class Closing { Plain, Linger };

    void acceptAll();
    bool evictOne();
    void onEvent(Connection* connection, std::uint32_t events);
    void dispatch(Connection* connection);
    void serve(Connection* connection); // on a worker
    void handBack(Connection* connection);
    void takeBack();
    void wait(Connection* connection);
    void hold(Connection* connection);
    void startFlush(Connection* connection);
    void linger(Connection* connection);
    void close(Connection* connection);
    void expire(SteadyClock::time_point now);
    void beginStop();

    void watch(Connection* connection, std::uint32_t events);
    void unwatch(Connection* connection);
    void setTimer(Connection* connection, SteadyClock::time_point at);
    void clearTimer(Connection* connection);
    void enqueue(Connection* connection);
    void dequeue(Connection* connection);

    ConnectionLimits limits_;
    size_t maxConnections_ = 4096;
    Stopping stopping_;
    int epoll_ = -1;
    int poke_ = -1; // an eventfd: a worker handed a connection back
    bool acceptPaused_ = false;
    SteadyClock::time_point acceptAgain_;
    size_t count_ = 0; // open connections
    std::atomic<size_t> busy_{0};
    std::list<Connection*> queue_;    // waiting and lingering connections, longest waiting first
    std::list<Connection*> heldList_; // connections whose reply is held, oldest first
    std::multimap<SteadyClock::time_point, Connection*> timers_;
    std::mutex returnedMutex_;
    std::vector<Connection*> returned_;
    std::unique_ptr<Workers> workers_;
};

#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>

using SteadyClock = std::chrono::steady_clock;

// How long and how slowly a client may take. A request's head must be complete within `head`
// of its first byte. Each wait for a body (or for a reply to be taken) may last at most `body`
// (or `send`), and all of them together at most that grace plus one second for every `minRate`
// bytes that went through: a client that sends or reads at least at that rate is never cut off.
struct ConnectionLimits
{
    std::chrono::milliseconds idle{5000}; // for a request to begin: after connecting, between requests
    std::chrono::milliseconds head{5000};
    std::chrono::milliseconds body{10000};
    std::chrono::milliseconds send{30000};
    std::uint64_t minRate = 1024; // bytes a second
    size_t maxHead = 16 * 1024;
    std::uint64_t maxBody = 64 * 1024; // unless the handler allows more for its request
};

// What connections share about the service stopping.
struct Stopping
{
    std::atomic<bool> now{false};
    std::atomic<SteadyClock::rep> at{0};
    int fd = -1; // an eventfd that becomes readable for good once the service stops
};

// One accepted connection: a non-blocking socket with the bytes read ahead of the HTTP
// library. Between requests the connection loop reads into it until a whole head is there;
// then a worker lets the library parse and answer the request from it.
class Connection final : public httplib::Stream
{
public:
    Connection(int fd, const ConnectionLimits& limits, const Stopping& stopping);
    ~Connection() override; // closes the socket
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // --- Between requests, in the connection loop (never waits).
    enum class Arrival { Waiting, Complete, Closed, TooLarge };
    // Reads what has arrived; Complete once the buffer holds a whole request head.
    Arrival receive();
    // Whether the buffer already holds the beginning, or a whole head, of the next request.
    bool anyBuffered() const { return start_ < in_.size(); }
    bool headBuffered();
    // Frees the buffer while there is nothing in it.
    void releaseBuffer();
    // Waits up to `timeout` for a whole head to arrive (on a worker, after a request).
    bool awaitHead(std::chrono::milliseconds timeout);

    // --- While a request is answered, on its worker.
    // Prepares the buffered head for the library and starts the request's accounts afresh.
    void beginRequest();
    void limitBody(std::uint64_t bytes) { bodyLimit_ = bytes; }
    bool bodyOverLimit() const { return overLimit_; }
    // The reply leaves (part of) the body unread: close afterwards, first discarding up to
    // `discard` bytes the client may still be sending, so that it gets to read the reply.
    void closeAfterReply(std::uint64_t discard);
    // Keeps the reply, once written, until `at`; the connection loop sends it then.
    void replyAt(SteadyClock::time_point at);
    // After the request: what is to become of the connection.
    bool closing() const { return closing_; }
    bool failed() const { return failed_; }
    std::uint64_t discard() const { return discard_; }
    std::optional<SteadyClock::time_point> replyTime() const { return held_ ? std::optional(replyAt_) : std::nullopt; }

    // --- A held reply going out, in the connection loop.
    enum class Flush { Done, Blocked, Failed };
    Flush flush();
    // --- Lingering after a reply that left a body unread: throws away what arrives; false once done.
    bool drain();
    // Ends the connection with a reset rather than politely, dropping whatever it could not send.
    void abort() { abort_ = true; }

    // httplib::Stream
    bool is_readable() const override;
    bool is_writable() const override { return !failed_; }
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override { address(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { address(false, ip, port); }
    socket_t socket() const override { return fd_; }

    // The connection loop's own records of a connection it holds.
    struct Place
    {
        enum class State { Waiting, Busy, Held, Flushing, Lingering } state = State::Waiting;
        std::list<Connection*>* list = nullptr; // the order of eviction it is in, if any
        std::list<Connection*>::iterator queued;
        std::multimap<SteadyClock::time_point, Connection*>::iterator timer;
        bool timed = false;
        bool watched = false;
        bool headStarted = false;
        size_t served = 0;
    } place;

private:
    size_t buffered() const { return in_.size() - start_; }
    // Reads more into the buffer, waiting as the limits allow; false when nothing more can come.
    bool fill() const;
    // Waits for `events` as the limits of the body (POLLIN) or of the reply (POLLOUT) allow.
    bool wait(short events) const;
    void address(bool remote, std::string& ip, int& port) const;

    const int fd_;
    const ConnectionLimits& limits_;
    const Stopping& stopping_;
    mutable std::string in_;
    mutable size_t start_ = 0;
    size_t searched_ = 0; // how far the buffer was searched for the end of the head

    // The request being answered.
    size_t headSize_ = 0;
    std::uint64_t consumed_ = 0; // of head and body, handed to the library
    std::uint64_t bodyLimit_ = 0;
    bool overLimit_ = false;
    bool closing_ = false;
    std::uint64_t discard_ = 0;
    bool held_ = false;
    SteadyClock::time_point replyAt_;
    std::string out_;        // a held reply
    size_t outSent_ = 0;     // of it
    std::uint64_t sent_ = 0; // bytes of the reply written
    mutable std::chrono::nanoseconds bodyWaited_{0}, sendWaited_{0};
    mutable bool failed_ = false;
    mutable bool abort_ = false;
    std::uint64_t drained_ = 0;
};

/*
 * Wraps a non-blocking socket and its read-ahead buffer in_, whose unread bytes begin at start_.
 * receive() fills the buffer until a whole head is there, beginRequest() rewrites that head and
 * resets the request's counts, and read() and write() then serve the HTTP library, with wait()
 * polling when the socket has nothing to give or take. A reply held by replyAt() gathers in out_
 * and leaves through flush().
 */
#include "connection.h"

#include "requesthead.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

constexpr size_t readSize = 16 * 1024;
// After the service begins to stop, a reply still being sent gets this long to finish.
constexpr milliseconds stopGrace{2000};

std::string_view view(const std::string& bytes, size_t from)
{
    return std::string_view(bytes).substr(from);
}

} // namespace

// Limits and stopping are kept by reference, so both must outlive the connection.
Connection::Connection(int fd, const ConnectionLimits& limits, const Stopping& stopping)
    : fd_(fd), limits_(limits), stopping_(stopping)
{}

Connection::~Connection()
{
    if (abort_) {
        // Lingering for zero seconds makes close() send a reset and drop unsent data, where the
        // kernel would otherwise go on trying to deliver it.
        const linger reset{1, 0};
        setsockopt(fd_, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
    ::close(fd_);
}

Connection::Arrival Connection::receive()
{
    for (;;) {
        if (headBuffered())
            return Arrival::Complete;
        if (buffered() >= limits_.maxHead)
            return Arrival::TooLarge;
        // Into a buffer of the loop's own first, so that a connection that sent a few bytes keeps
        // a few bytes' worth of memory.
        char chunk[readSize];
        // With 16384 bytes allowed and 16000 buffered, at most 384 are asked for. The check above
        // keeps this size over 0, so a result of 0 can only mean that the peer closed.
        const ssize_t got = ::recv(fd_, chunk, std::min(sizeof chunk, limits_.maxHead - buffered()), 0);
        if (got > 0) {
            in_.append(chunk, size_t(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return Arrival::Waiting;
        return Arrival::Closed; // hung up (a whole head sent before would have been found above)
    }
}

bool Connection::headBuffered()
{
    const size_t blanks = requesthead::leadingBlankLines(view(in_, start_));
    if (blanks > 0) {
        start_ += blanks;
        // searched_ counts from start_, so it loses its meaning when start_ moves.
        searched_ = 0;
    }
    const std::string_view pending = view(in_, start_);
    const bool complete = requesthead::end(pending, searched_) != std::string_view::npos;
    searched_ = pending.size();
    return complete;
}

bool Connection::awaitHead(milliseconds timeout)
{
    // Polls once: if part of a head arrives, the answer is false before the timeout is over, and
    // those bytes stay in in_. A stop also answers false, whatever has arrived.
    pollfd entries[2] = {{fd_, POLLIN, 0}, {stopping_.fd, POLLIN, 0}};
    const int ready = ::poll(entries, 2, int(timeout.count()));
    return ready > 0 && !entries[1].revents && receive() == Arrival::Complete;
}

void Connection::releaseBuffer()
{
    if (!anyBuffered()) {
        // Swapping with an empty string gives the memory back; clear() may keep the capacity.
        std::string().swap(in_);
        start_ = searched_ = 0;
    }
}

void Connection::beginRequest()
{
    headBuffered(); // drops blank lines before the request line
    const std::string_view pending = view(in_, start_);
    // A whole head must be buffered by now: with npos, substr(end) below would throw.
    const size_t end = requesthead::end(pending);
    requesthead::Prepared prepared = requesthead::prepare(pending.substr(0, end));
    headSize_ = prepared.head.size();
    // Bytes after the head, such as the start of a body, stay behind the rewritten head. headSize_
    // is the rewritten size because read() hands out and counts those bytes.
    in_ = std::move(prepared.head) + std::string(pending.substr(end));
    start_ = searched_ = 0;
    consumed_ = 0;
    bodyLimit_ = limits_.maxBody;
    overLimit_ = closing_ = held_ = failed_ = false;
    discard_ = sent_ = 0;
    out_.clear();
    outSent_ = 0;
    bodyWaited_ = sendWaited_ = nanoseconds(0);
}

void Connection::closeAfterReply(std::uint64_t discard)
{
    closing_ = true;
    // Repeated calls keep the largest allowance.
    discard_ = std::max(discard_, discard);
}

void Connection::replyAt(SteadyClock::time_point at)
{
    held_ = true;
    replyAt_ = at;
}

Connection::Flush Connection::flush()
{
    // outSent_ survives a Blocked answer, so the next call goes on where this one stopped.
    while (outSent_ < out_.size()) {
        const ssize_t n = ::send(fd_, out_.data() + outSent_, out_.size() - outSent_, MSG_NOSIGNAL);
        if (n > 0) {
            outSent_ += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? Flush::Blocked : Flush::Failed;
    }
    std::string().swap(out_);
    held_ = false;
    return Flush::Done;
}

// True means that the socket is empty for now and more may come. The total is compared after a
// read, so it can overshoot: with discard_ at 100000, two full reads of 65536 end it at 131072.
bool Connection::drain()
{
    char scratch[64 * 1024];
    for (;;) {
        const ssize_t got = ::recv(fd_, scratch, sizeof scratch, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        if (got <= 0)
            return false;
        drained_ += std::uint64_t(got);
        if (drained_ >= discard_)
            return false;
    }
}

bool Connection::is_readable() const
{
    return buffered() > 0 || fill();
}

ssize_t Connection::read(char* ptr, size_t size)
{
    if (buffered() == 0 && !fill())
        return -1;
    // The library draws head and body from this one stream, so the allowance covers both: a head
    // of 300 bytes and a body limit of 65536 allow 65836.
    const std::uint64_t allowed = headSize_ + bodyLimit_;
    if (consumed_ >= allowed) {
        overLimit_ = true;
        return -1;
    }
    const size_t taken = size_t(std::min<std::uint64_t>({size, buffered(), allowed - consumed_}));
    std::memcpy(ptr, in_.data() + start_, taken);
    start_ += taken;
    consumed_ += taken;
    searched_ = 0;
    // Starting over at 0 keeps a long body from piling up behind bytes already handed out.
    if (start_ == in_.size()) {
        in_.clear();
        start_ = 0;
    }
    return ssize_t(taken);
}

ssize_t Connection::write(const char* ptr, size_t size)
{
    if (held_) {
        out_.append(ptr, size);
        return ssize_t(size);
    }
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::send(fd_, ptr + done, size - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += size_t(n);
            sent_ += std::uint64_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && wait(POLLOUT))
            continue;
        failed_ = true;
        // A partly sent reply reports what went out; failed_ records that the rest did not.
        return done > 0 ? ssize_t(done) : -1;
    }
    return ssize_t(size);
}

bool Connection::fill() const
{
    for (;;) {
        char chunk[readSize];
        const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got > 0) {
            in_.append(chunk, size_t(got));
            return true;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) || !wait(POLLIN))
            return false;
    }
}

bool Connection::wait(short events) const
{
    const bool reading = events == POLLIN;
    nanoseconds& waited = reading ? bodyWaited_ : sendWaited_;
    const milliseconds grace = reading ? limits_.body : limits_.send;
    // For a body, what counts is what the library has taken beyond the head; for a reply, what the
    // socket has accepted.
    const std::uint64_t through = reading ? (consumed_ > headSize_ ? consumed_ - headSize_ : 0) : sent_;
    const nanoseconds earned(
        std::uint64_t(double(through) * 1e9 / double(std::max<std::uint64_t>(limits_.minRate, 1))));
    for (;;) {
        const SteadyClock::time_point began = SteadyClock::now();
        // Time left is the smaller of one grace and what remains of the whole allowance. With a
        // body grace of 10 s and 1024 bytes a second, 10240 bytes earn 10 s: after 15 s of waiting
        // 5 s are left, while after 3 s the 17 s remaining are cut to 10.
        nanoseconds left = std::min<nanoseconds>(grace, grace + earned - waited);
        if (!reading && stopping_.now) {
            left = std::min<nanoseconds>(
                left, SteadyClock::time_point(SteadyClock::duration(stopping_.at)) + stopGrace - began);
        }
        if (left.count() <= 0) {
            failed_ = true;
            abort_ = !reading; // what could not be sent is dropped at once, not retried for minutes
            return false;
        }
        // Reading a body ends when the service stops; a reply goes on for its stop grace.
        const bool watchStop = reading || !stopping_.now;
        pollfd entries[2] = {{fd_, events, 0}, {stopping_.fd, POLLIN, 0}};
        // Rounded up, since a remainder of 0.4 ms cut to 0 would make poll() return without
        // waiting.
        const int ready = ::poll(entries, watchStop ? 2 : 1, int(std::chrono::ceil<milliseconds>(left).count()));
        // Counted before the result is looked at, so interrupted waits use up the allowance too.
        waited += SteadyClock::now() - began;
        if (ready < 0 && errno == EINTR)
            return true; // the caller tries again
        if (ready > 0 && watchStop && entries[1].revents) {
            if (reading) {
                failed_ = true;
                return false;
            }
            continue; // the reply's time is now its stop grace
        }
        if (ready <= 0) {
            failed_ = true;
            abort_ = !reading && ready == 0;
            return false;
        }
        return true; // errors and hang-ups too: the next call reports them
    }
}

void Connection::address(bool remote, std::string& ip, int& port) const
{
    sockaddr_storage storage{};
    socklen_t length = sizeof storage;
    auto* address = reinterpret_cast<sockaddr*>(&storage);
    // On failure ip and port keep what the caller put in them.
    if ((remote ? getpeername(fd_, address, &length) : getsockname(fd_, address, &length)) != 0)
        return;
    char host[NI_MAXHOST], service[NI_MAXSERV];
    // The numeric flags keep this from looking up names, which could block.
    if (getnameinfo(address, length, host, sizeof host, service, sizeof service, NI_NUMERICHOST | NI_NUMERICSERV)
        == 0) {
        ip = host;
        port = std::atoi(service);
    }
}

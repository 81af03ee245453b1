#include "listener.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using std::chrono::milliseconds;

thread_local Connection* current = nullptr; // the connection whose request this thread answers

// Marks in epoll's data that are not connections.
char listenTag, stopTag, pokeTag;

// How long a connection whose body went unread may go on sending it before it is closed.
constexpr milliseconds lingerTime{2000};
// How long a worker waits for the next request on its connection before handing it back.
constexpr milliseconds nextRequestWait{2};
// What a client may still send after a body over its limit, so that it reads the refusal.
constexpr std::uint64_t unreadDiscard = 64 * 1024;
// Out of open files, accepting waits this long for some to be closed.
constexpr milliseconds acceptPause{100};

const char tooLarge[]
    = "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

} // namespace

Listener::Listener() : epoll_(epoll_create1(EPOLL_CLOEXEC)), poke_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    stopping_.fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

Listener::~Listener()
{
    for (int fd : {epoll_, poke_, stopping_.fd}) {
        if (fd >= 0)
            ::close(fd);
    }
}

int Listener::bind(const std::string& host, int port)
{
    const int bound = port == 0 ? bind_to_any_port(host) : bind_to_port(host, port) ? port : -1;
    if (bound > 0) {
        // The library listens with a queue of five; a client opening its usual handful of
        // connections at once would find it full now and then and wait a second for its SYN to
        // be sent again. Listening again on the bound socket only lengthens the queue.
        ::listen(svr_sock_, SOMAXCONN);
        fcntl(svr_sock_, F_SETFL, fcntl(svr_sock_, F_GETFL) | O_NONBLOCK);
    }
    return bound;
}

void Listener::setLimits(const ConnectionLimits& limits, size_t maxConnections)
{
    limits_ = limits;
    maxConnections_ = std::max<size_t>(1, maxConnections);
}

void Listener::shutdown()
{
    stopping_.at = SteadyClock::now().time_since_epoch().count();
    stopping_.now = true;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopping_.fd, &one, sizeof one);
}

void Listener::limitBody(std::uint64_t bytes)
{
    if (current)
        current->limitBody(bytes);
}

bool Listener::bodyOverLimit()
{
    return current && current->bodyOverLimit();
}

void Listener::closeAfterReply(std::uint64_t discard)
{
    if (current)
        current->closeAfterReply(discard);
}

void Listener::replyAt(SteadyClock::time_point at)
{
    if (current)
        current->replyAt(at);
}

void Listener::run()
{
    workers_ = std::make_unique<Workers>(maxConnections_);
    for (auto [fd, tag] : {std::pair{int(svr_sock_), &listenTag}, {stopping_.fd, &stopTag}, {poke_, &pokeTag}}) {
        epoll_event event{EPOLLIN, {.ptr = tag}};
        epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
    }
    bool stopped = false;
    epoll_event events[256];
    for (;;) {
        SteadyClock::time_point now = SteadyClock::now();
        long long timeout = -1;
        if (!timers_.empty())
            timeout = std::max<long long>(0, std::chrono::ceil<milliseconds>(timers_.begin()->first - now).count());
        if (acceptPaused_) {
            const long long untilAccept = std::chrono::ceil<milliseconds>(acceptAgain_ - now).count();
            timeout = timeout < 0 ? untilAccept : std::min(timeout, untilAccept);
        }
        const int ready = epoll_wait(epoll_, events, 256, int(std::clamp<long long>(timeout, -1, INT_MAX)));
        for (int i = 0; i < ready; ++i) {
            void* tag = events[i].data.ptr;
            if (tag == &listenTag)
                acceptAll();
            else if (tag == &stopTag && !stopped) {
                beginStop();
                stopped = true;
            } else if (tag == &pokeTag)
                takeBack();
            else
                onEvent(static_cast<Connection*>(tag), events[i].events);
        }
        now = SteadyClock::now();
        expire(now);
        if (acceptPaused_ && now >= acceptAgain_ && !stopped) {
            acceptPaused_ = false;
            epoll_event event{EPOLLIN, {.ptr = &listenTag}};
            epoll_ctl(epoll_, EPOLL_CTL_ADD, svr_sock_, &event);
        }
        if (stopped && busy_ == 0 && timers_.empty())
            break;
    }
    workers_->stop();
    takeBack();
}

void Listener::acceptAll()
{
    for (int i = 0; i < 64 && !stopping_.now; ++i) {
        const int fd = accept4(svr_sock_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if ((errno == EMFILE || errno == ENFILE) && !evictOne()) {
                // Level-triggered, the listening socket would wake the loop at once again.
                epoll_ctl(epoll_, EPOLL_CTL_DEL, svr_sock_, nullptr);
                acceptPaused_ = true;
                acceptAgain_ = SteadyClock::now() + acceptPause;
            }
            return;
        }
        if (count_ >= maxConnections_ && !evictOne()) {
            ::close(fd); // full of requests being answered: this one has to come back later
            continue;
        }
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto* connection = new Connection(fd, limits_, stopping_);
        ++count_;
        wait(connection);
    }
}

bool Listener::evictOne()
{
    // A connection without a request first; then one whose reply is held, oldest first.
    for (std::list<Connection*>* list : {&queue_, &heldList_}) {
        if (!list->empty()) {
            close(list->front());
            return true;
        }
    }
    return false;
}

void Listener::onEvent(Connection* connection, std::uint32_t events)
{
    using State = Connection::Place::State;
    switch (connection->place.state) {
    case State::Waiting:
        switch (connection->receive()) {
        case Connection::Arrival::Complete:
            return dispatch(connection);
        case Connection::Arrival::Closed:
            return close(connection);
        case Connection::Arrival::TooLarge:
            [[maybe_unused]] ssize_t sent;
            sent = ::send(connection->socket(), tooLarge, sizeof tooLarge - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            return close(connection);
        case Connection::Arrival::Waiting:
            // The head's deadline runs from its first byte, however slowly the rest comes.
            if (!connection->place.headStarted && connection->anyBuffered()) {
                connection->place.headStarted = true;
                setTimer(connection, SteadyClock::now() + limits_.head);
            }
            return;
        }
        return;
    case State::Flushing:
        switch (connection->flush()) {
        case Connection::Flush::Done:
            clearTimer(connection);
            unwatch(connection);
            if (connection->closing())
                return connection->discard() > 0 ? linger(connection) : close(connection);
            return connection->headBuffered() ? dispatch(connection) : wait(connection);
        case Connection::Flush::Blocked:
            return;
        case Connection::Flush::Failed:
            return close(connection);
        }
        return;
    case State::Lingering:
        if (!connection->drain() || (events & (EPOLLHUP | EPOLLERR)))
            close(connection);
        return;
    case State::Busy:
    case State::Held:
        return; // not watched
    }
}

void Listener::dispatch(Connection* connection)
{
    unwatch(connection);
    clearTimer(connection);
    dequeue(connection);
    connection->place.state = Connection::Place::State::Busy;
    ++busy_;
    workers_->run([this, connection] { serve(connection); });
}

void Listener::serve(Connection* connection)
{
    current = connection;
    for (;;) {
        connection->beginRequest();
        bool closedByClient = false;
        const bool last = stopping_.now || ++connection->place.served >= keep_alive_max_count_;
        const bool ok = process_request(*connection, last, closedByClient, [](httplib::Request& request) {
            // Left in the request, the library would cut every reply to the ranges asked for,
            // injected faults and error replies included; files answer them themselves.
            request.ranges.clear();
        });
        // A body the library could not read to its end leaves the connection out of step.
        if (connection->bodyOverLimit())
            connection->closeAfterReply(unreadDiscard);
        if (!ok || closedByClient || last || connection->failed())
            connection->closeAfterReply(0);
        if (connection->closing() || connection->replyTime())
            break;
        // A client that keeps its connection busy sends the next request at once: a moment's
        // wait for it here saves the way through the connection loop and back.
        if (!connection->headBuffered() && !connection->awaitHead(nextRequestWait))
            break;
    }
    current = nullptr;
    handBack(connection);
}

void Listener::handBack(Connection* connection)
{
    {
        std::lock_guard lock(returnedMutex_);
        returned_.push_back(connection);
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(poke_, &one, sizeof one);
}

void Listener::takeBack()
{
    uint64_t pokes = 0;
    [[maybe_unused]] const ssize_t got = ::read(poke_, &pokes, sizeof pokes);
    std::vector<Connection*> returned;
    {
        std::lock_guard lock(returnedMutex_);
        returned.swap(returned_);
    }
    for (Connection* connection : returned) {
        --busy_;
        if (stopping_.now) {
            // Answered first, held or not: the service is going away.
            if (connection->replyTime())
                connection->flush();
            close(connection);
        } else if (connection->replyTime()) {
            hold(connection); // and closed after it went out, if it is to be
        } else if (connection->closing()) {
            connection->discard() > 0 ? linger(connection) : close(connection);
        } else {
            wait(connection);
        }
    }
}

void Listener::wait(Connection* connection)
{
    connection->place.state = Connection::Place::State::Waiting;
    connection->releaseBuffer();
    connection->place.headStarted = connection->anyBuffered();
    watch(connection, EPOLLIN);
    enqueue(connection);
    setTimer(connection, SteadyClock::now() + (connection->place.headStarted ? limits_.head : limits_.idle));
}

void Listener::hold(Connection* connection)
{
    connection->place.state = Connection::Place::State::Held;
    connection->place.list = &heldList_;
    connection->place.queued = heldList_.insert(heldList_.end(), connection);
    setTimer(connection, *connection->replyTime());
}

void Listener::startFlush(Connection* connection)
{
    dequeue(connection);
    connection->place.state = Connection::Place::State::Flushing;
    watch(connection, EPOLLOUT);
    setTimer(connection, SteadyClock::now() + limits_.send);
    onEvent(connection, EPOLLOUT);
}

void Listener::linger(Connection* connection)
{
    ::shutdown(connection->socket(), SHUT_WR);
    connection->place.state = Connection::Place::State::Lingering;
    watch(connection, EPOLLIN);
    enqueue(connection);
    setTimer(connection, SteadyClock::now() + lingerTime);
}

void Listener::close(Connection* connection)
{
    unwatch(connection);
    clearTimer(connection);
    dequeue(connection);
    delete connection;
    --count_;
}

void Listener::expire(SteadyClock::time_point now)
{
    using State = Connection::Place::State;
    while (!timers_.empty() && timers_.begin()->first <= now) {
        Connection* connection = timers_.begin()->second;
        clearTimer(connection);
        switch (connection->place.state) {
        case State::Held:
            startFlush(connection);
            break;
        case State::Flushing:
            connection->abort();
            close(connection);
            break;
        default:
            // Idle too long, a head too slow, or done lingering. A head cut off gets no reply:
            // nothing of it was a request.
            close(connection);
            break;
        }
    }
}

void Listener::beginStop()
{
    epoll_ctl(epoll_, EPOLL_CTL_DEL, stopping_.fd, nullptr);
    if (!acceptPaused_)
        epoll_ctl(epoll_, EPOLL_CTL_DEL, svr_sock_, nullptr);
    const socket_t listening = svr_sock_.exchange(INVALID_SOCKET);
    ::shutdown(listening, SHUT_RDWR);
    ::close(listening);
    std::vector<Connection*> waiting;
    for (const auto& [at, connection] : timers_)
        waiting.push_back(connection);
    for (Connection* connection : waiting) {
        if (connection->place.state == Connection::Place::State::Held)
            connection->flush();
        close(connection);
    }
}

void Listener::watch(Connection* connection, std::uint32_t events)
{
    epoll_event event{events, {.ptr = connection}};
    epoll_ctl(epoll_, connection->place.watched ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, connection->socket(), &event);
    connection->place.watched = true;
}

void Listener::unwatch(Connection* connection)
{
    if (connection->place.watched)
        epoll_ctl(epoll_, EPOLL_CTL_DEL, connection->socket(), nullptr);
    connection->place.watched = false;
}

void Listener::setTimer(Connection* connection, SteadyClock::time_point at)
{
    clearTimer(connection);
    connection->place.timer = timers_.emplace(at, connection);
    connection->place.timed = true;
}

void Listener::clearTimer(Connection* connection)
{
    if (connection->place.timed)
        timers_.erase(connection->place.timer);
    connection->place.timed = false;
}

void Listener::enqueue(Connection* connection)
{
    dequeue(connection);
    connection->place.list = &queue_;
    connection->place.queued = queue_.insert(queue_.end(), connection);
}

void Listener::dequeue(Connection* connection)
{
    if (connection->place.list)
        connection->place.list->erase(connection->place.queued);
    connection->place.list = nullptr;
}

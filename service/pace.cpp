#include "pace.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Calls `provider` with a sink that passes each write through `write` on its way to `sink`.
bool forward(const httplib::ContentProvider& provider, size_t offset, size_t length, httplib::DataSink& sink,
             const std::function<bool(const char*, size_t)>& write)
{
    httplib::DataSink through;
    through.write = write;
    through.is_writable = sink.is_writable;
    through.done = sink.done;
    return provider(offset, length, through);
}

} // namespace

httplib::ContentProvider paced(httplib::ContentProvider provider, std::uint64_t bytesPerSecond, PaceWait wait)
{
    using Clock = std::chrono::steady_clock;
    struct State
    {
        std::optional<Clock::time_point> start;
        std::uint64_t sent = 0;
    };
    auto state = std::make_shared<State>();
    const size_t slice = size_t(std::clamp<std::uint64_t>(bytesPerSecond / 20, 1, 64 * 1024));
    return [=](size_t offset, size_t length, httplib::DataSink& sink) {
        if (!state->start)
            state->start = Clock::now();
        const size_t next = std::min(length, slice);
        // A slice goes once the rate allows all bytes sent so far and the slice itself, so no
        // stretch of the reply is ever faster than the rate.
        const auto due = *state->start
            + std::chrono::nanoseconds(std::uint64_t(double(state->sent + next) * 1e9 / double(bytesPerSecond)));
        if (!wait(due))
            return false;
        return forward(provider, offset, next, sink, [&](const char* data, size_t size) {
            state->sent += size;
            return sink.write(data, size);
        });
    };
}

httplib::ContentProvider cut(httplib::ContentProvider provider, std::uint64_t limit)
{
    return [=](size_t offset, size_t length, httplib::DataSink& sink) {
        // The library asks for the rest of the body until it has all of it; failing here ends
        // the reply and closes the connection.
        if (offset >= limit)
            return false;
        return provider(offset, size_t(std::min<std::uint64_t>(length, limit - offset)), sink);
    };
}

httplib::ContentProvider counted(httplib::ContentProvider provider, std::shared_ptr<std::atomic<std::uint64_t>> sent)
{
    return [=](size_t offset, size_t length, httplib::DataSink& sink) {
        return forward(provider, offset, length, sink, [&](const char* data, size_t size) {
            *sent += size;
            if (sink.write(data, size))
                return true;
            *sent -= size;
            return false;
        });
    };
}

Pace chained(Pace outer, Pace inner)
{
    if (!outer || !inner)
        return outer ? outer : inner;
    return [outer = std::move(outer), inner = std::move(inner)](httplib::ContentProvider provider) {
        return outer(inner(std::move(provider)));
    };
}

void paceBody(httplib::Response& response, const Pace& pace)
{
    if (!pace || response.body.empty())
        return;
    auto body = std::make_shared<std::string>(std::move(response.body));
    response.body.clear();
    const std::string type = response.get_header_value("Content-Type");
    response.headers.erase("Content-Type");
    response.set_content_provider(body->size(), type,
                                  pace([body](size_t offset, size_t length, httplib::DataSink& sink) {
                                      return sink.write(body->data() + offset, std::min(length, body->size() - offset));
                                  }));
}

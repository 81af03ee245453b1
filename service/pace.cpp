#include "pace.h"

#include <algorithm>
#include <memory>
#include <optional>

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
        httplib::DataSink counted;
        counted.write = [&](const char* data, size_t size) {
            state->sent += size;
            return sink.write(data, size);
        };
        counted.is_writable = sink.is_writable;
        counted.done = sink.done;
        return provider(offset, next, counted);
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

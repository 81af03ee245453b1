#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

// Turns the content provider of a reply's body into one that sends the same bytes another
// way: more slowly, only in part, or counted. An empty Pace leaves the provider as it is.
using Pace = std::function<httplib::ContentProvider(httplib::ContentProvider)>;

// Sleeps until the given time; answers false when the reply should be given up instead.
using PaceWait = std::function<bool(std::chrono::steady_clock::time_point)>;

// A provider that hands on the bytes of `provider` no faster than `bytesPerSecond`, counted
// from the first byte, in slices of a twentieth of a second's worth. A client that hangs up
// is noticed at the next slice, when writing to it fails.
httplib::ContentProvider paced(httplib::ContentProvider provider, std::uint64_t bytesPerSecond, PaceWait wait);

// A provider that hands on the first `limit` bytes of `provider` and then fails, so the
// connection is closed short of the announced length. A shorter body goes out whole.
httplib::ContentProvider cut(httplib::ContentProvider provider, std::uint64_t limit);

// A provider that adds to `sent` every byte of the body it hands to the connection. Bytes are
// counted before they are written (and taken back when writing fails), so a client that has
// received them can already read them in the count.
httplib::ContentProvider counted(httplib::ContentProvider provider, std::shared_ptr<std::atomic<std::uint64_t>> sent);

// `outer` applied to what `inner` makes of a provider; either may be empty.
Pace chained(Pace outer, Pace inner);

// Lets `pace` send the body of `response` that was set with set_content().
void paceBody(httplib::Response& response, const Pace& pace);

#pragma once

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <functional>

// Turns the content provider of a reply's body into one that sends the same bytes more
// slowly. An empty Pace leaves the provider as it is.
using Pace = std::function<httplib::ContentProvider(httplib::ContentProvider)>;

// Sleeps until the given time; answers false when the reply should be given up instead.
using PaceWait = std::function<bool(std::chrono::steady_clock::time_point)>;

// A provider that hands on the bytes of `provider` no faster than `bytesPerSecond`, counted
// from the first byte, in slices of a twentieth of a second's worth. A client that hangs up
// is noticed at the next slice, when writing to it fails.
httplib::ContentProvider paced(httplib::ContentProvider provider, std::uint64_t bytesPerSecond, PaceWait wait);

// Lets `pace` send the body of `response` that was set with set_content().
void paceBody(httplib::Response& response, const Pace& pace);

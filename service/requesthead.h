#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The request line and headers of one request, as the connection loop sees them before the
// HTTP library does: where they end, and what of them the library must not see as it is.
namespace requesthead {

// Where the head that begins at the start of `bytes` ends (just past its blank line), or npos
// while it is not complete. `searched` is how far an earlier call already looked.
size_t end(std::string_view bytes, size_t searched = 0);

// How many blank lines come before the request line; a client may send one after a body
// (RFC 9112, 2.2), and they are no part of the next request.
size_t leadingBlankLines(std::string_view bytes);

struct Prepared
{
    std::string head;
    // What the body's length will be: a Content-Length, or none for a chunked body.
    std::optional<std::uint64_t> contentLength;
    bool chunked = false;
};

// The head as the library is to read it:
// - A Range header whose unit is not "bytes" is dropped: RFC 9110 (14.2) has a server ignore a
//   range unit it does not know, where the library would answer 416.
// - A request with neither Content-Length nor Transfer-Encoding has no body (RFC 9112, 6.3),
//   where the library would read one until the client hangs up; it gets "Content-Length: 0".
Prepared prepare(std::string_view head);

} // namespace requesthead

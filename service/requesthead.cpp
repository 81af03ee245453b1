/*
 * Finds where a request's head starts and stops in the received bytes and rewrites it for the HTTP
 * library. prepare() copies the head line by line into a new string, drops or respells a Range
 * header and notes how the body is delimited; whether a zero length must be added is decided after
 * the loop, once the headers have been seen. The helpers work on views into the caller's bytes,
 * which must stay valid during the call.
 */
#include "requesthead.h"

#include <algorithm>
#include <cctype>

namespace requesthead {
namespace {

constexpr std::string_view blankLine = "\r\n\r\n";

bool sameText(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::optional<std::uint64_t> number(std::string_view text)
{
    // Nineteen digits at most: 9999999999999999999 is below 2^64, so the sum below cannot
    // overflow. Signs, inner spaces and lists such as "5, 5" yield nothing.
    if (text.empty() || text.size() > 19
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text)
        value = value * 10 + std::uint64_t(c - '0');
    return value;
}

} // namespace

size_t end(std::string_view bytes, size_t searched)
{
    // The blank line may have begun within what was already searched.
    const size_t from = searched >= blankLine.size() ? searched - (blankLine.size() - 1) : 0;
    // With searched = 10 the search starts at 7, so a blank line filling bytes 7 to 10 is found
    // once its last byte arrives.
    const size_t at = bytes.find(blankLine, from);
    return at == std::string_view::npos ? at : at + blankLine.size();
}

size_t leadingBlankLines(std::string_view bytes)
{
    size_t at = 0;
    while (bytes.substr(at, 2) == "\r\n")
        at += 2;
    return at;
}

Prepared prepare(std::string_view head)
{
    Prepared prepared;
    prepared.head.reserve(head.size() + 24);
    bool sawLength = false, sawCoding = false;
    size_t at = 0;
    for (bool first = true; at < head.size(); first = false) {
        size_t lineEnd = head.find("\r\n", at);
        if (lineEnd == std::string_view::npos)
            lineEnd = head.size();
        const std::string_view line = head.substr(at, lineEnd - at);
        at = std::min(head.size(), lineEnd + 2);
        if (line.empty())
            break; // the blank line that ends the head
        const size_t colon = line.find(':');
        // The request line is copied untouched, since its target may hold a colon.
        if (first || colon == std::string_view::npos) {
            prepared.head.append(line).append("\r\n");
            continue;
        }
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (sameText(name, "Range")) {
            const size_t equals = value.find('=');
            if (equals == std::string_view::npos || !sameText(trimmed(value.substr(0, equals)), "bytes"))
                continue;
            // Units are case-insensitive; the library knows only the lower-case spelling.
            prepared.head.append("Range: bytes=").append(value.substr(equals + 1)).append("\r\n");
            continue;
        }
        if (sameText(name, "Content-Length") && !sawLength) {
            // Set even when number() rejects the value, so a malformed length is passed on as it
            // came and not joined by a zero one below.
            sawLength = true;
            prepared.contentLength = number(value);
        } else if (sameText(name, "Transfer-Encoding") && !sawCoding) {
            sawCoding = true;
            prepared.chunked = sameText(value, "chunked");
        }
        prepared.head.append(line).append("\r\n");
    }
    if (prepared.chunked)
        prepared.contentLength.reset(); // the chunks say where the body ends, whatever the length says
    if (!sawLength && !sawCoding) {
        prepared.head.append("Content-Length: 0\r\n");
        prepared.contentLength = 0;
    }
    prepared.head.append("\r\n");
    return prepared;
}

} // namespace requesthead

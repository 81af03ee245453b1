/*
 * Builds the reply to a file request in two steps. resolve() turns the ranges as parsed into first
 * and last byte positions, and answer() lays the body out as a list of pieces, framing text or
 * slices of the file, and hands the library a provider that reads them on demand. answer() trusts
 * its ranges to lie within the size it is given, so resolve() must run first with the same size.
 */
#include "filereply.h"

#include "secrets.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

namespace filereply {
namespace {

// More ranges than this are answered with the whole file.
constexpr size_t maxRanges = 16;

// A stretch of the reply's body: text of the multipart frame, or a slice of the file.
struct Piece
{
    size_t at = 0; // where it begins in the body
    std::string text;
    size_t first = 0, length = 0; // the slice, when there is no text
    size_t size() const { return text.empty() ? length : text.size(); }
};

std::string contentRange(size_t first, size_t last, size_t size)
{
    return "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(size);
}

} // namespace

bool resolve(httplib::Ranges& ranges, size_t size)
{
    for (auto& range : ranges) {
        // The parser marks a missing number with -1. For 1000 bytes, "-300" arrives as -1 and 300
        // and becomes 700 to 999, "200-" becomes 200 to 999, and "900-2000" is clipped to 900 to
        // 999. An empty file cannot satisfy any range.
        const bool suffix = range.first < 0;
        if (suffix ? range.second <= 0 || size == 0 : size_t(range.first) >= size)
            return false;
        const size_t first = suffix ? size - std::min(size_t(range.second), size) : size_t(range.first);
        const size_t last = suffix || range.second < 0 ? size - 1 : std::min(size_t(range.second), size - 1);
        range = {ssize_t(first), ssize_t(last)};
    }
    // A copy is sorted so that the parts are still sent in the order the client asked for. Once
    // sorted, comparing neighbours is enough: 0-99 and 100-199 pass, while 0-100 and 100-199 share
    // a byte and count as overlapping.
    httplib::Ranges sorted = ranges;
    std::sort(sorted.begin(), sorted.end());
    const bool overlapping = std::adjacent_find(sorted.begin(), sorted.end(),
                                                [](const auto& a, const auto& b) { return b.first <= a.second; })
        != sorted.end();
    if (ranges.size() > maxRanges || overlapping)
        ranges.clear();
    return true;
}

bool answer(const std::string& path, size_t size, const std::string& type, const httplib::Ranges& ranges,
            httplib::Response& response, const Pace& pace)
{
    // The stream and the pieces are shared with the provider, which runs after this function has
    // returned.
    auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
    if (!*file)
        return false;
    auto pieces = std::make_shared<std::vector<Piece>>();
    size_t total = 0;
    auto add = [&](std::string text, size_t first = 0, size_t length = 0) {
        Piece piece{total, std::move(text), first, length};
        total += piece.size();
        // Empty pieces are left out so that no two pieces begin at the same offset, which the
        // search in the provider depends on.
        if (piece.size() > 0)
            pieces->push_back(std::move(piece));
    };
    std::string bodyType = type;
    if (ranges.empty()) {
        response.status = 200;
        add({}, 0, size);
    } else if (ranges.size() == 1) {
        const auto [first, last] = ranges.front();
        response.status = 206;
        response.set_header("Content-Range", contentRange(size_t(first), size_t(last), size));
        add({}, size_t(first), size_t(last - first + 1));
    } else {
        const std::string boundary = secrets::randomName().toStdString();
        response.status = 206;
        bodyType = "multipart/byteranges; boundary=" + boundary;
        for (const auto& [first, last] : ranges) {
            add("--" + boundary + "\r\nContent-Type: " + type
                + "\r\nContent-Range: " + contentRange(size_t(first), size_t(last), size) + "\r\n\r\n");
            add({}, size_t(first), size_t(last - first + 1));
            add("\r\n");
        }
        add("--" + boundary + "--\r\n");
    }
    // An empty file has no pieces, and the provider's search would step back before the start of
    // the list.
    if (total == 0) {
        response.set_content("", bodyType);
        return true;
    }
    httplib::ContentProvider provider = [file, pieces](size_t offset, size_t length, httplib::DataSink& sink) {
        // Finds the last piece that begins at or before the offset. With a text of 100 bytes
        // followed by a slice, offset 120 falls 20 bytes into the slice. A call sends at most the
        // rest of one piece, and the library asks again from the new offset.
        const auto piece = std::prev(std::upper_bound(pieces->begin(), pieces->end(), offset,
                                                      [](size_t at, const Piece& p) { return at < p.at; }));
        const size_t within = offset - piece->at;
        const size_t count = std::min(length, piece->size() - within);
        if (!piece->text.empty())
            return sink.write(piece->text.data() + within, count);
        char buffer[64 * 1024];
        // A read that ran into the end of the file leaves the stream failed, and seeking would
        // then do nothing.
        file->clear();
        file->seekg(std::streamoff(piece->first + within));
        file->read(buffer, std::streamsize(std::min(count, sizeof buffer)));
        const std::streamsize got = file->gcount();
        // Reading nothing means the file has become shorter than announced; answering false ends
        // the transfer.
        return got > 0 && sink.write(buffer, size_t(got));
    };
    response.set_content_provider(total, bodyType, pace ? pace(std::move(provider)) : std::move(provider));
    return true;
}

} // namespace filereply

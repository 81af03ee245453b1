#pragma once

#include "pace.h"

#include <httplib.h>

#include <string>

// The reply to a GET of a stored file: the whole file, one byte range or several.
namespace filereply {

// Settles the ranges of a Range header against a file of `size` bytes: each becomes its first
// and last byte. Answers false when one starts past the end, which cannot be served. Too many
// ranges, or ranges that overlap, are dropped so that the whole file is sent instead: a
// header of a few hundred overlapping ranges of a small file would otherwise ask for a reply
// hundreds of megabytes long.
bool resolve(httplib::Ranges& ranges, size_t size);

// Answers with the file at `path` as the resolved `ranges` ask: 200 with the whole file for
// none, 206 with Content-Range for one, 206 multipart/byteranges for several. The library's
// own range replies are not used: its parts of a multipart reply name a file size of 0.
// Answers false when the file cannot be opened.
bool answer(const std::string& path, size_t size, const std::string& type, const httplib::Ranges& ranges,
            httplib::Response& response, const Pace& pace = {});

} // namespace filereply

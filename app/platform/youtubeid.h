#pragma once

#include <QString>
#include <optional>

namespace streamlookup {

// The 11-character video id of a YouTube video address, or none. Accepted:
// http(s) addresses of youtube.com (and its subdomains such as www., m. and
// music.) and youtube-nocookie.com with /watch?v=ID, /embed/ID, /shorts/ID,
// /live/ID or /v/ID, and youtu.be/ID. Hosts are matched exactly or as a
// subdomain, never by a part of the name, so look-alike hosts are refused.
std::optional<QString> parseVideoId(const QString& address);

// Exactly 11 characters of A-Z, a-z, 0-9, "-" and "_".
bool isVideoId(const QString& text);

} // namespace streamlookup

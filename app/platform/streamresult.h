#pragma once

#include <QList>
#include <QString>

namespace streamlookup {

// One combined (picture and sound) stream of a video.
struct Stream
{
    QString qualityLabel; // "720p", "1080p60"
    QString url;          // a direct http(s) address
    friend bool operator==(const Stream&, const Stream&) = default;
};

// What a lookup comes back with: the streams in the order the source reported
// them (possibly none), or a failure with a text for the log and the user.
struct LookupResult
{
    bool ok = false;
    QList<Stream> streams;
    QString error;

    static LookupResult success(QList<Stream> streams) { return {true, std::move(streams), {}}; }
    static LookupResult failure(QString error) { return {false, {}, std::move(error)}; }
};

// The quality text of a label: the number before its first "p" ("1080p60" gives
// "1080", "360p" gives "360"); empty when there is no such number.
QString qualityFromLabel(const QString& label);

// Only http(s) addresses are handed to the media engine: a reply must not make
// the player open local files or other schemes.
bool isStreamAddress(const QString& url);

} // namespace streamlookup

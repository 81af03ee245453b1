#pragma once

#include "platform/streamresult.h"

#include <QByteArray>
#include <QCoroTask>
#include <QStringList>
#include <chrono>

namespace streamlookup {

// The optional second resolver: an installed `yt-dlp`, asked for the video's
// description (`-J`). It runs with an argument list (no shell), without the
// user's yt-dlp configuration, and is stopped after a time-out. It is only ever
// given an address that we build from a checked 11-character video id.
class YtDlpBackend
{
public:
    // `program` empty: yt-dlp is looked up on the PATH.
    explicit YtDlpBackend(QString program = {}, std::chrono::milliseconds timeout = std::chrono::seconds(60));

    bool available() const { return !m_program.isEmpty(); }
    QString program() const { return m_program; }

    QCoro::Task<LookupResult> resolve(QString videoId) const;

    static QStringList arguments(const QString& videoId);

private:
    QString m_program;
    std::chrono::milliseconds m_timeout;
};

// Reads yt-dlp's JSON description of `videoId`: the formats with both picture
// and sound at a direct http(s) address, in the order listed, labelled by their
// height ("720p"). A description of another video, or one that cannot be read,
// is a failure.
LookupResult parseYtDlpJson(const QByteArray& text, const QString& videoId);

} // namespace streamlookup

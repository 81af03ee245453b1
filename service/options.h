#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// Codes: at most `count` per mobile number within `windowSeconds`. Sign-ins: `count` answered at
// once before their pace slows, forgotten after `windowSeconds` without any (see AttemptTable).
struct AttemptRule
{
    int count;
    qint64 windowSeconds;
};

// Everything the command line can set. Defaults keep the service on loopback.
struct Options
{
    QString host = QStringLiteral("127.0.0.1");
    int port = 8080;
    // Where the SNTP time service answers; without --time-listen, the HTTP host on a free port.
    QString timeHost = host;
    int timePort = 0;
    qint64 clockOffsetSeconds = 0; // the service's clock is the system clock plus this
    QString dataDir = QStringLiteral("qor-service-data");
    QString clientKey;
    bool seedDemo = false;
    qint64 tokenTtlSeconds = 30LL * 24 * 3600;
    bool enableFaults = false;
    std::uint64_t maxUploadBytes = 50ULL * 1024 * 1024;
    AttemptRule codeLimit{5, 15 * 60};    // one-time codes asked for
    AttemptRule signInLimit{10, 15 * 60}; // sign-ins before they are paced
    // Connections (see ConnectionLimits): seconds, except the rate (bytes a second) and the count.
    int idleTimeoutSeconds = 5;
    int headTimeoutSeconds = 5;
    int bodyTimeoutSeconds = 10;
    int sendTimeoutSeconds = 30;
    qint64 minRate = 1024;
    int maxConnections = 4096;
    qint64 resendWindowSeconds = 120; // how long a creating request's reply is kept for resent copies
    QString mediaCacheDir;            // reuse generated demo media between data folders
    bool verbose = false;             // one log line per request
    int classChatterSeconds = 0;      // teachers post to their live classes' chats this often; 0: never
    // The newest desktop build announced with the banners: code, name, download address.
    QString desktopVersionCode;
    QString desktopVersionName;
    QString desktopDownloadUrl;
};

// Parses the arguments (program name first). On failure returns nothing and
// fills `error`; `--help` and `--version` print and return nothing with an empty error.
std::optional<Options> parseOptions(const QStringList& arguments, QString* error);

bool isLoopbackHost(const QString& host);

#pragma once

#include "pace.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

class Form;

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

// Test support, offered only with --enable-faults: the next replies of a path can be made to
// fail in one of a fixed set of ways, and the last requests are kept so a test can see what
// went over the wire.
class Faults
{
public:
    struct Fault
    {
        QString mode;
        int delayMs = 0;
        QString error;
        qint64 bytesPerSecond = 0;
        qint64 afterBytes = -1; // for "cut"
    };

    static const QStringList modes;

    // Arms `count` faults for `path` (a path below the API base such as "/login", or a full
    // path such as "/files/demo/notes.pdf"). Answers an error text, empty on success.
    QString arm(const QString& path, const QString& mode, int count, const Fault& details);
    void clear();
    // Takes the next armed fault of the request's path, if any.
    std::optional<Fault> take(const QString& fullPath, const QString& apiPath);

    // Carries out a fault. Answers true when it wrote (or withheld) the whole reply, false when
    // the request should now be handled normally (after a delay, or paced by pace()). Either
    // way the body is to be sent through pace().
    bool apply(const Fault& fault, const httplib::Request& request, httplib::Response& response);
    // How the body of the reply to a request with this fault is to be sent: empty unless the
    // fault throttles or cuts it.
    Pace pace(const Fault& fault);

    using ByteCount = std::shared_ptr<const std::atomic<std::uint64_t>>;

    void record(const QString& apiPath, const Form& form, const httplib::Request& request, bool keyMatches);
    // A GET of a file under its full path; `sent` counts the body's bytes as they go out, so
    // the entry tells how much of the reply has been sent whenever it is read.
    void recordDownload(const QString& fullPath, const httplib::Request& request, int status, ByteCount sent);
    QJsonArray recorded(const QString& path, int limit) const;

    // Wakes every delayed request and ends every throttled reply, so that shutdown does not
    // wait for them.
    void shutdown();

private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    struct Armed
    {
        Fault fault;
        int remaining = 0;
    };
    std::map<QString, std::deque<Armed>> armed_;
    struct Kept
    {
        QString path;
        QJsonObject entry;
        ByteCount sent; // downloads only
    };
    std::deque<Kept> requests_;

    void keep(Kept request);
};

#pragma once

#include "pace.h"

#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <map>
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
    };

    static const QStringList modes;

    // Arms `count` faults for `path` (a path below the API base such as "/login", or a full
    // path such as "/files/demo/notes.pdf"). Answers an error text, empty on success.
    QString arm(const QString& path, const QString& mode, int count, const Fault& details);
    void clear();
    // Takes the next armed fault of the request's path, if any.
    std::optional<Fault> take(const QString& fullPath, const QString& apiPath);

    // Carries out a fault. Answers true when it wrote (or withheld) the whole reply, false when
    // the request should now be handled normally (after a delay, or paced by pace()).
    bool apply(const Fault& fault, const httplib::Request& request, httplib::Response& response);
    // How the reply to a request with this fault is to be paced: empty unless it throttles.
    Pace pace(const Fault& fault);

    void record(const QString& apiPath, const Form& form, const httplib::Request& request, bool keyMatches);
    QJsonArray recorded(const QString& apiPath, int limit) const;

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
    std::deque<std::pair<QString, QJsonObject>> requests_;
};

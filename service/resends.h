#pragma once

#include "reply.h"

#include <QByteArray>
#include <QHash>
#include <QSet>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

class Form;

namespace httplib {
struct Request;
}

// Requests that create a record are answered once. The client draws a fresh multipart
// boundary for every request it makes, so a second copy of the very same request (path, key,
// Content-Type with its boundary, and body) can only be its network layer sending it again,
// say after the connection broke before the reply arrived; within the window such a copy
// gets the first reply instead of making a second doubt, chat message or submission.
class Resends
{
public:
    explicit Resends(std::chrono::seconds window);

    // What identifies a request, or nothing for a body without a boundary: two URL-encoded
    // forms with the same fields may well be two messages that happen to say the same.
    static QByteArray key(const QString& apiPath, const httplib::Request& request, const Form& form);

    // The reply remembered for `key`, or else the one `make` answers, remembered when it
    // succeeded: a refusal made nothing, so a copy may as well be judged afresh. A copy that
    // arrives while the first is still being answered waits for it.
    Reply answer(const QByteArray& key, const std::function<Reply()>& make);

private:
    using Clock = std::chrono::steady_clock;
    struct Answered
    {
        Clock::time_point at;
        Reply reply;
    };

    void forgetOld(Clock::time_point now);

    const std::chrono::seconds window_;
    std::mutex mutex_;
    std::condition_variable finished_;
    QHash<QByteArray, Answered> replies_;
    std::deque<std::pair<Clock::time_point, QByteArray>> order_; // oldest first
    QSet<QByteArray> answering_;
};

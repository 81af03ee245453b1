#pragma once

#include <QNetworkReply>
#include <QTimer>

// Bounds one reply in size and in time, whatever the other side does.
// QNetworkRequest's transfer time-out only catches a stall: a reply that
// trickles in a few bytes a second, or one that never ends, would hold its
// request (and the progress dialog) for good, and Qt keeps every byte of a
// reply in memory. So a reply is ended
//   - when it has not connected within the connect time-out (bytes of the
//     request going out, or the reply's headers coming in, show it did);
//   - when it is not complete within the whole-reply deadline (connect time-out
//     plus receive time-out), counted from the start of the request; for a
//     request that sends a file, from the moment its body has gone out
//     (sending a file is paced by the user's line, not by the service);
//   - as soon as it announces, or has brought, more than `maxBytes`.
class ReplyGuard
{
public:
    struct Limits
    {
        int connectTimeoutMs = 30000;
        int deadlineMs = 60000;
        qint64 maxBytes = 16 * 1024 * 1024; // <= 0: no size limit (file downloads)
        bool sendsFile = false;
    };
    enum class Ended { no, notConnected, deadline, tooLarge };

    ReplyGuard(QNetworkReply* reply, Limits limits) : m_limits(limits)
    {
        m_connect.setSingleShot(true);
        m_deadline.setSingleShot(true);
        QObject::connect(&m_connect, &QTimer::timeout, reply, [this, reply] { end(reply, Ended::notConnected); });
        QObject::connect(&m_deadline, &QTimer::timeout, reply, [this, reply] { end(reply, Ended::deadline); });
        QObject::connect(reply, &QNetworkReply::uploadProgress, &m_connect, [this](qint64 sent, qint64 total) {
            if (sent > 0)
                m_connect.stop();
            // The whole file is out: from here on the time is the service's.
            if (m_limits.sendsFile && total > 0 && sent == total && !m_sent) {
                m_sent = true;
                m_deadline.start(m_limits.deadlineMs);
            }
        });
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_connect, [this, reply] {
            m_connect.stop();
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && tooLarge(length.toLongLong()))
                end(reply, Ended::tooLarge);
        });
        QObject::connect(reply, &QNetworkReply::downloadProgress, &m_connect, [this, reply](qint64 received, qint64) {
            if (tooLarge(received))
                end(reply, Ended::tooLarge);
        });
        m_connect.start(m_limits.connectTimeoutMs);
        if (!m_limits.sendsFile)
            m_deadline.start(m_limits.deadlineMs);
    }
    ReplyGuard(const ReplyGuard&) = delete;
    ReplyGuard& operator=(const ReplyGuard&) = delete;

    void stop()
    {
        m_connect.stop();
        m_deadline.stop();
    }
    // Why the reply was ended, if it was ended here.
    Ended ended() const { return m_ended; }
    const Limits& limits() const { return m_limits; }

private:
    bool tooLarge(qint64 bytes) const { return m_limits.maxBytes > 0 && bytes > m_limits.maxBytes; }
    void end(QNetworkReply* reply, Ended why)
    {
        if (m_ended != Ended::no)
            return;
        m_ended = why;
        stop();
        reply->abort();
    }

    Limits m_limits;
    QTimer m_connect;
    QTimer m_deadline;
    bool m_sent = false;
    Ended m_ended = Ended::no;
};

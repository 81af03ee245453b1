#pragma once

#include <QNetworkReply>
#include <QTimer>

// Ends a reply that has not connected within the connect time-out. Bytes of
// the request's body going out, or the reply's headers coming in, show that
// the connection was made.
class ConnectTimeout
{
public:
    ConnectTimeout(QNetworkReply* reply, int timeoutMs)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, reply, [this, reply] {
            m_expired = true;
            reply->abort();
        });
        QObject::connect(reply, &QNetworkReply::uploadProgress, &m_timer, [this](qint64 sent, qint64) {
            if (sent > 0)
                m_timer.stop();
        });
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_timer, &QTimer::stop);
        m_timer.start(timeoutMs);
    }
    ConnectTimeout(const ConnectTimeout&) = delete;
    ConnectTimeout& operator=(const ConnectTimeout&) = delete;

    void stop() { m_timer.stop(); }
    // Whether the reply was ended for want of a connection.
    bool expired() const { return m_expired; }

private:
    QTimer m_timer;
    bool m_expired = false;
};

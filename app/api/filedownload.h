#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkReply;

// Downloads one address to a file through the request layer's HTTP client (its
// time-outs apply). The body goes to a temporary file next to the target, which
// takes the target's name only when the whole reply arrived with a 2xx status:
// a crash, a failure or a cancellation never leaves a file that looks complete.
class FileDownload : public QObject
{
    Q_OBJECT
public:
    enum class Result { done, failed, cancelled };
    // Bytes received and the total, only for replies that state their length
    // and are not compressed (the length would then be the compressed one).
    using Progress = std::function<void(qint64 received, qint64 total)>;

    explicit FileDownload(QObject* parent = nullptr) : QObject(parent) {}

    QCoro::Task<Result> run(QUrl address, QString targetPath, Progress progress = {});
    // Ends a running download; the partial file is removed.
    void cancel();
    bool cancelled() const { return m_cancelled; }
    QString errorText() const { return m_error; }

    // Whether the request layer's fixed headers (they carry the client key) may
    // go to this address: only to the service itself.
    static bool sendsClientHeaders(const QUrl& address);

private:
    QPointer<QNetworkReply> m_reply;
    bool m_cancelled = false;
    QString m_error;
};

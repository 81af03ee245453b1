#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class QFileDevice;
class QNetworkAccessManager;
class QNetworkReply;

// Downloads one address to a file. The body goes to a temporary file next to
// the target, which takes the target's name only when the whole reply arrived
// with a 2xx status: a crash, a failure or a cancellation never leaves a file
// that looks complete.
//
// A resumable download keeps its temporary file (the target's name and
// ".part") when it fails or the program ends, and the next run of the same
// target asks only for the bytes after it. A reply is appended only when it is
// a 206 whose Content-Range starts where the file ends; anything else starts
// the file over. A cancellation removes it.
class FileDownload : public QObject
{
    Q_OBJECT
public:
    enum class Result { done, failed, cancelled };
    // Bytes received and the total, only for replies that state their length
    // and are not compressed (the length would then be the compressed one).
    // A resumed download counts the bytes it already had.
    using Progress = std::function<void(qint64 received, qint64 total)>;

    struct Options
    {
        // Null: the request layer's client, whose time-outs and fixed headers apply.
        QNetworkAccessManager* network = nullptr;
        int connectTimeoutMs = 0; // 0: the request layer's
        bool resumable = false;
    };

    explicit FileDownload(QObject* parent = nullptr) : QObject(parent) {}
    FileDownload(Options options, QObject* parent = nullptr) : QObject(parent), m_options(options) {}

    QCoro::Task<Result> run(QUrl address, QString targetPath, Progress progress = {});
    // Ends a running download; the partial file is removed.
    void cancel();
    bool cancelled() const { return m_cancelled; }
    QString errorText() const { return m_error; }
    // The failure was the file's (it could not be opened, written or named),
    // not the reply's.
    bool fileFailed() const { return m_fileFailed; }

    static QString partialPath(const QString& targetPath) { return targetPath + QStringLiteral(".part"); }

    // Whether the request layer's fixed headers (they carry the client key) may
    // go to this address: only to the service itself.
    static bool sendsClientHeaders(const QUrl& address);

private:
    enum class Body { kept, dropped };
    struct Attempt
    {
        Result result = Result::failed;
        bool restart = false; // the service could not continue the partial file
    };
    QCoro::Task<Attempt> fetch(const QUrl& address, QFileDevice& file, qint64 offset, const Progress& progress);

    Options m_options;
    QPointer<QNetworkReply> m_reply;
    bool m_cancelled = false;
    QString m_error;
    bool m_fileFailed = false;
};

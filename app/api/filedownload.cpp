#include "api/filedownload.h"

#include "api/apiclient.h"
#include "api/connecttimeout.h"
#include "core/logcategories.h"
#include "core/privatefiles.h"

#include <QCoroNetworkReply>
#include <QFile>
#include <QNetworkReply>
#include <QSaveFile>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

bool compressed(const QNetworkReply* reply)
{
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    return encoding == "gzip" || encoding == "deflate" || encoding == "compress" || encoding == "x-gzip";
}

// The first byte of "bytes FIRST-LAST/SIZE".
std::optional<qint64> rangeStart(const QByteArray& contentRange)
{
    const QByteArray text = contentRange.trimmed();
    if (!text.startsWith("bytes "))
        return std::nullopt;
    bool ok = false;
    const qint64 first = text.mid(6, text.indexOf('-') - 6).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(first) : std::nullopt;
}

// The partial file reaches the disk before it takes the final name, so a
// power loss right after the rename cannot leave a short file under it.
void flushToDisk(QFile& file)
{
    file.flush();
#ifdef Q_OS_UNIX
    ::fdatasync(file.handle());
#endif
}

// Starts writing what arrived to the disk every 32 MB, without waiting
// for it: the sync that ends a download then finds little left to write, where
// it would otherwise wait for the whole file at once.
class WriteBehind
{
public:
    void wrote(QFileDevice& file)
    {
#ifdef Q_OS_LINUX
        const qint64 end = file.pos();
        if (end - m_started < kStep)
            return;
        ::sync_file_range(file.handle(), m_started, end - m_started, SYNC_FILE_RANGE_WRITE);
        m_started = end;
#else
        Q_UNUSED(file);
#endif
    }

private:
    static constexpr qint64 kStep = qint64(32) << 20;
    qint64 m_started = 0;
};

} // namespace

bool FileDownload::sendsClientHeaders(const QUrl& address)
{
    const QUrl base(ApiClient::instance()->baseUrl());
    return base.isValid() && address.scheme() == base.scheme() && address.host() == base.host()
        && address.port(-1) == base.port(-1);
}

void FileDownload::cancel()
{
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
}

QCoro::Task<FileDownload::Result> FileDownload::run(QUrl address, QString targetPath, Progress progress)
{
    m_error.clear();
    m_fileFailed = false;
    if (m_cancelled) {
        m_error = QStringLiteral("Operation canceled");
        co_return Result::cancelled;
    }
    if (!address.isValid()
        || !(address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"))) {
        m_error = QStringLiteral("not a web address");
        co_return Result::failed;
    }

    if (!m_options.resumable) {
        QSaveFile file(targetPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            m_error = file.errorString();
            m_fileFailed = true;
            qCDebug(lcDownload) << "cannot write" << targetPath << m_error;
            co_return Result::failed;
        }
        // Downloads are the user's alone. An open QSaveFile sets the rights of
        // its temporary file, which become the target's with the rename.
        file.setPermissions(kOwnerOnly);
        const Attempt attempt = co_await fetch(address, file, 0, progress);
        if (attempt.result != Result::done) {
            file.cancelWriting();
            co_return attempt.result;
        }
        if (!file.commit()) {
            m_error = file.errorString();
            m_fileFailed = true;
            co_return Result::failed;
        }
        co_return Result::done;
    }

    const QString partial = partialPath(targetPath);
    QFile file(partial);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered, kOwnerOnly)) {
        m_error = file.errorString();
        m_fileFailed = true;
        qCDebug(lcDownload) << "cannot write" << partial << m_error;
        co_return Result::failed;
    }
    privatefiles::restrict(partial); // one that an older version began
    Attempt attempt = co_await fetch(address, file, file.size(), progress);
    if (attempt.restart && !m_cancelled) {
        // The service cannot continue what we have (a range past its end):
        // only a fresh copy is sure to be right.
        file.resize(0);
        attempt = co_await fetch(address, file, 0, progress);
    }
    if (attempt.result == Result::cancelled || m_cancelled) {
        file.close();
        file.remove();
        co_return Result::cancelled;
    }
    if (attempt.result != Result::done) {
        file.close(); // kept: the next run resumes from it
        co_return attempt.result;
    }
    flushToDisk(file);
    file.close();
    QFile::remove(targetPath);
    if (!QFile::rename(partial, targetPath)) {
        m_error = QStringLiteral("cannot rename %1").arg(partial);
        m_fileFailed = true;
        co_return Result::failed;
    }
    co_return Result::done;
}

QCoro::Task<FileDownload::Attempt> FileDownload::fetch(const QUrl& address, QFileDevice& file, qint64 offset,
                                                       const Progress& progress)
{
    ApiClient* client = ApiClient::instance();
    QNetworkRequest request
        = m_options.network ? QNetworkRequest(address) : client->newRequest(address, sendsClientHeaders(address));
    if (m_options.resumable) {
        // The file is kept exactly as served; a compressed body would also
        // hide its length from the progress.
        request.setRawHeader("Accept-Encoding", "identity");
        if (offset > 0)
            request.setRawHeader("Range", "bytes=" + QByteArray::number(offset) + '-');
    }
    QNetworkAccessManager* network = m_options.network ? m_options.network : client->network();
    QNetworkReply* reply = network->get(request);
    m_reply = reply;

    Attempt attempt;
    std::optional<Body> body; // decided when the headers arrive
    qint64 base = 0;          // bytes of the file before this reply's body
    qint64 written = 0;       // bytes of this reply's body in the file
    bool writeFailed = false;
    auto decide = [&] {
        if (body)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status < 200 || status > 299) {
            // Past the end of what the service has: start over. Other refusals
            // are read and dropped; their status is the error.
            attempt.restart = status == 416 && offset > 0;
            body = Body::dropped;
            return;
        }
        if (offset > 0 && status == 206 && rangeStart(reply->rawHeader("Content-Range")) == offset) {
            base = offset;
        } else if (offset > 0) {
            // Any other success is the whole file again, from its first byte.
            qCDebug(lcDownload) << "the service did not continue at" << offset << "- starting over";
            base = 0;
        }
        file.resize(base);
        file.seek(base);
        body = Body::kept;
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        // Qt sends a request again by itself when the connection closes in the
        // middle of a reply; the new reply's body replaces what the old one wrote.
        if (body && written > 0) {
            qCDebug(lcDownload) << "the reply started again after" << written << "bytes";
            body.reset();
            written = 0;
        }
        decide();
    });

    // The body goes to the file through one buffer, reused for every piece:
    // reading each arrival into a new array of its own cost a fresh allocation
    // and fresh pages for every few hundred kilobytes.
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    WriteBehind writeBehind;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        decide();
        const bool keep = body == Body::kept;
        while (reply->bytesAvailable() > 0) {
            const qint64 n = reply->read(buffer.data(), buffer.size());
            if (n <= 0)
                break;
            if (keep && !writeFailed && file.write(buffer.constData(), n) != n) {
                writeFailed = true;
                reply->abort();
                return;
            }
            written += keep ? n : 0;
        }
        if (keep)
            writeBehind.wrote(file);
    });
    if (progress) {
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64 total) {
            // A cancelled download reports nothing more, even from its own abort.
            // Qt reports the received size as the total once a reply without a
            // length has ended; only a stated length is a total.
            const bool stated = reply->header(QNetworkRequest::ContentLengthHeader).isValid();
            if (!m_cancelled && total > 0 && stated && body == Body::kept && !compressed(reply))
                progress(base + received, base + total);
        });
    }
    // No connection within the connect time-out ends the download too.
    ConnectTimeout connectTimeout(
        reply, m_options.connectTimeoutMs > 0 ? m_options.connectTimeoutMs : client->connectTimeoutMs());

    co_await reply;
    connectTimeout.stop();
    m_reply.clear();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorString = reply->errorString();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const qint64 contentLength = body == Body::kept && length.isValid() ? length.toLongLong() : -1;
    const bool compressedBody = compressed(reply);
    reply->disconnect();
    reply->deleteLater();

    if (m_cancelled) {
        // The client's own words for it ("Operation canceled"), for whoever shows them.
        m_error = error != QNetworkReply::NoError ? errorString : QStringLiteral("Operation canceled");
        attempt.result = Result::cancelled;
        co_return attempt;
    }
    if (attempt.restart)
        co_return attempt;
    if (writeFailed) {
        m_error = file.errorString();
        m_fileFailed = true;
    } else if (error != QNetworkReply::NoError)
        m_error = errorString;
    else if (status < 200 || status > 299)
        m_error = QStringLiteral("HTTP status %1").arg(status);
    else if (contentLength >= 0 && written != contentLength && !compressedBody) {
        // Whatever came is not the body the reply announced: keep none of it.
        m_error = QStringLiteral("The reply held %1 of its %2 bytes").arg(written).arg(contentLength);
        file.resize(base);
    }
    if (!m_error.isEmpty()) {
        qCDebug(lcDownload) << "download failed:" << address.toDisplayString(QUrl::RemoveQuery) << m_error;
        co_return attempt;
    }
    attempt.result = Result::done;
    co_return attempt;
}

#include "api/filedownload.h"

#include "api/apiclient.h"
#include "api/connecttimeout.h"
#include "core/logcategories.h"

#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QSaveFile>

namespace {

bool compressed(const QNetworkReply* reply)
{
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    return encoding == "gzip" || encoding == "deflate" || encoding == "compress" || encoding == "x-gzip";
}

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
    if (m_cancelled)
        co_return Result::cancelled;
    if (!address.isValid()
        || !(address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"))) {
        m_error = QStringLiteral("not a web address");
        co_return Result::failed;
    }
    QSaveFile file(targetPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_error = file.errorString();
        qCDebug(lcDownload) << "cannot write" << targetPath << m_error;
        co_return Result::failed;
    }

    ApiClient* client = ApiClient::instance();
    QNetworkReply* reply = client->network()->get(client->newRequest(address, sendsClientHeaders(address)));
    m_reply = reply;

    bool writeFailed = false;
    // The body goes to the file through one buffer, reused for every piece:
    // reading each arrival into a new array of its own cost a fresh allocation
    // and fresh pages for every few hundred kilobytes.
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        // Only a 2xx body is the file; anything else is read and dropped.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool keep = status >= 200 && status <= 299;
        while (reply->bytesAvailable() > 0) {
            const qint64 n = reply->read(buffer.data(), buffer.size());
            if (n <= 0)
                break;
            if (keep && !writeFailed && file.write(buffer.constData(), n) != n) {
                writeFailed = true;
                reply->abort();
                return;
            }
        }
    });
    if (progress) {
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64 total) {
            // A cancelled download reports nothing more, even from its own abort.
            if (!m_cancelled && total > 0 && !compressed(reply))
                progress(received, total);
        });
    }
    // No connection within the connect time-out ends the download too.
    ConnectTimeout connectTimeout(reply, client->connectTimeoutMs());

    co_await reply;
    connectTimeout.stop();
    m_reply.clear();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorString = reply->errorString();
    reply->disconnect();
    reply->deleteLater();

    if (m_cancelled) {
        file.cancelWriting();
        co_return Result::cancelled;
    }
    if (writeFailed)
        m_error = file.errorString();
    else if (error != QNetworkReply::NoError)
        m_error = errorString;
    else if (status < 200 || status > 299)
        m_error = QStringLiteral("HTTP status %1").arg(status);
    if (!m_error.isEmpty()) {
        qCDebug(lcDownload) << "download failed:" << address.toDisplayString(QUrl::RemoveQuery) << m_error;
        file.cancelWriting();
        co_return Result::failed;
    }
    if (!file.commit()) {
        m_error = file.errorString();
        co_return Result::failed;
    }
    co_return Result::done;
}

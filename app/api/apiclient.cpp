#include "api/apiclient.h"

#include "api/multipartbody.h"
#include "api/progressticket.h"
#include "api/replyguard.h"
#include "api/wirelog.h"
#include "core/config.h"
#include "core/heaptuning.h"
#include "core/jsonreader.h"
#include "core/steadyclock.h"

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QFuture>
#include <QJSEngine>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>

namespace {

const QString kSomethingWrong = QStringLiteral("Something went wrong.");
const QString kNoConnection = QStringLiteral("Please check your internet connection.");
const QString kTokenGone = QStringLiteral("User token not available");

// Requests that create something on the service. When a connection drops after
// such a request went out, the network layer would send it again by itself and
// the service would store a doubt, a reply, a chat message or a copy twice; these
// are sent once, and a drop is reported so the user can decide to retry.
const QStringList kCreatingPaths = {
    QStringLiteral("/add-doubt"),      QStringLiteral("/add-doubt-reply"),           QStringLiteral("/send-comment"),
    QStringLiteral("/exam-save-copy"), QStringLiteral("/objective-question-submit"),
};

// Large replies are read on a thread of their own, one after the other: one
// more heap arena, not one per core.
QThreadPool* readingPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setObjectName(QStringLiteral("qor-reading"));
        return p;
    }();
    return pool;
}

// A reply the guard ended: it took too long or brought too much.
ApiResponse ended(const ReplyGuard& guard)
{
    switch (guard.ended()) {
    case ReplyGuard::Ended::notConnected:
        wirelog::error(QStringLiteral("no connection within %1 ms").arg(guard.limits().connectTimeoutMs));
        break;
    case ReplyGuard::Ended::deadline:
        wirelog::error(QStringLiteral("the reply was not complete within %1 ms").arg(guard.limits().deadlineMs));
        break;
    case ReplyGuard::Ended::tooLarge:
        wirelog::error(QStringLiteral("the reply is longer than the limit of %1 bytes (max-reply-size)")
                           .arg(guard.limits().maxBytes));
        break;
    case ReplyGuard::Ended::no:
        break;
    }
    ApiResponse failure = ApiResponse::failure(kSomethingWrong);
    // A time-out may have come before the service saw the request; a reply
    // that was too long came from a service that did.
    failure.networkFailure = guard.ended() != ReplyGuard::Ended::tooLarge;
    return failure;
}

} // namespace

ApiClient* ApiClient::instance()
{
    static auto* client = new ApiClient();
    return client;
}

ApiClient* ApiClient::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void ApiClient::configureClient()
{
    const Config* config = Config::instance();
    m_baseUrl = config->baseUrl();
    m_connectTimeoutMs = config->connectTimeoutMs();
    m_receiveTimeoutMs = config->receiveTimeoutMs();
    m_maxReplyBytes = config->maxReplyBytes();
    m_configured = true;
}

QHash<QByteArray, QByteArray> ApiClient::getHeaders()
{
    return {{"Content-Type", "application/x-www-form-urlencoded"},
            {"Authorization", Config::instance()->clientKey().toUtf8()}};
}

QNetworkRequest ApiClient::newRequest(const QUrl& url, bool clientHeaders) const
{
    QNetworkRequest request(url);
    if (clientHeaders) {
        const auto headers = getHeaders();
        for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
            if (it.key() != "Content-Type")
                request.setRawHeader(it.key(), it.value());
        }
    }
    request.setTransferTimeout(m_receiveTimeoutMs);
    return request;
}

QCoro::Task<ApiResponse> ApiClient::request(Form form, QString path, bool showProgress, RepeatedArray* repeated,
                                            DataReader read)
{
    if (!m_configured)
        configureClient();
    const QUrl url(m_baseUrl + path);
    wirelog::request(url, getHeaders(), form);

    ProgressTicket progress(this, showProgress);
    QString encodeError;
    MultipartBody* body = form.toBody(&encodeError);
    if (!body) {
        wirelog::error(encodeError);
        co_return ApiResponse::failure(kSomethingWrong);
    }

    // The multipart body brings its own content type, with the boundary.
    QNetworkRequest request = newRequest(url, true);
    request.setHeader(QNetworkRequest::ContentTypeHeader, body->contentType());
    request.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
    // A read may go out again on a new connection when a kept-alive one turns
    // out closed; a creating request goes out exactly once.
    body->setRewindable(!kCreatingPaths.contains(path));
    QNetworkReply* reply = m_network.post(request, body);
    body->setParent(reply);
    // A file can take a while to go out: the progress dialog says how far it is.
    const bool sendsFile = form.hasFiles();
    ReplyGuard guard(reply, {m_connectTimeoutMs, m_connectTimeoutMs + m_receiveTimeoutMs, m_maxReplyBytes, sendsFile});
    const bool showsSent = showProgress && sendsFile;
    if (showsSent) {
        setSentPercent(0);
        connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
            if (total > 0)
                setSentPercent(int(qBound(qint64(0), sent * 100 / total, qint64(100))));
        });
    }

    co_await reply;
    guard.stop();
    if (showsSent)
        setSentPercent(-1);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owned(reply, [](QNetworkReply* r) { r->deleteLater(); });
    if (guard.ended() != ReplyGuard::Ended::no) {
        progress.close();
        co_return ended(guard);
    }
    // The progress dialog stays while a large reply is read: the page cannot
    // show anything before that, and the window goes on answering.
    Interpreted interpreted = co_await interpret(reply, repeated, std::move(read));
    progress.close();
    if (interpreted.expired)
        emit sessionExpired();
    co_return std::move(interpreted.response);
}

QString ApiClient::failureText(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    // A creating request whose connection dropped: it is not sent again.
    case QNetworkReply::ContentReSendError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    // What a socket error without a reply code of its own becomes: "Host
    // unreachable" and "Network unreachable" (no route to the service, no
    // network at all) come as this, so does a refused or failed address.
    case QNetworkReply::UnknownNetworkError:
        return kNoConnection;
    default:
        return kSomethingWrong;
    }
}

void ApiClient::setSentPercent(int percent)
{
    if (percent == m_sentPercent)
        return;
    m_sentPercent = percent;
    emit sentPercentChanged();
}

QCoro::Task<ApiClient::Interpreted> ApiClient::interpret(QNetworkReply* reply, RepeatedArray* repeated, DataReader read)
{
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttribute.isValid()) {
        wirelog::error(reply->errorString());
        ApiResponse failure = ApiResponse::failure(failureText(reply->error()));
        failure.networkFailure = true;
        co_return Interpreted{failure, false};
    }
    if (const auto date = parseHttpDate(reply->rawHeader("Date")))
        m_lastServiceDate = ServiceDate{*date, steadyclock::nowMs()};
    const int status = statusAttribute.toInt();
    const QByteArray bytes = reply->readAll();
    const auto readAll
        = [status, bytes, repeated, read](bool* expired) { return readReply(status, bytes, repeated, read, expired); };
    bool expired = false;
    ApiResponse response;
    if (bytes.size() <= kReadInPlaceBytes) {
        response = readAll(&expired);
    } else {
        // The array on screen may change while the reply is read: the reading
        // looks at a copy of it.
        std::optional<json::ArrayText> shown;
        const std::optional<json::ArrayText>* onScreen = repeated ? repeated->shown : nullptr;
        if (onScreen) {
            shown = *onScreen;
            repeated->shown = &shown;
        }
        auto promise = std::make_shared<QPromise<ApiResponse>>();
        auto flag = std::make_shared<bool>(false);
        promise->start();
        readingPool()->start([promise, flag, readAll] {
            promise->addResult(readAll(flag.get()));
            promise->finish();
        });
        response = co_await promise->future();
        // Once the holder has the records, what the reply took in text and
        // JSON goes back to the system instead of staying in the heap.
        if (bytes.size() >= kReleaseAfterBytes)
            QTimer::singleShot(kReleaseDelayMs, this, [] { readingPool()->start(&heaptuning::release); });
        expired = *flag;
        if (onScreen)
            repeated->shown = onScreen;
    }
    co_return Interpreted{std::move(response), expired};
}

ApiResponse ApiClient::readReply(int status, const QByteArray& bytes, RepeatedArray* repeated, const DataReader& read,
                                 bool* expired)
{
    ApiResponse response = readBody(status, bytes, repeated, expired);
    if (read) {
        if (response.status)
            read(response.data);
        // The caller has its records: the JSON goes here, where it was made,
        // rather than piece by piece on the UI thread.
        response.data = QJsonValue();
    }
    return response;
}

ApiResponse ApiClient::readBody(int status, const QByteArray& bytes, RepeatedArray* repeated, bool* expired)
{
    if (status < 200 || status > 299) {
        wirelog::error(QStringLiteral("HTTP %1").arg(status));
        return ApiResponse::failure(kSomethingWrong);
    }
    wirelog::response(bytes);
    const QJsonDocument body = QJsonDocument::fromJson(repeated && status == 200 ? repeated->textToRead(bytes) : bytes);
    if (!body.isObject()) {
        wirelog::error(QStringLiteral("the reply is not a JSON object"));
        return ApiResponse::failure(kSomethingWrong);
    }
    const QJsonObject object = body.object();
    const bool tokenGone = object.value(QStringLiteral("status")) == QJsonValue(false)
        && object.value(QStringLiteral("message")) == QJsonValue(kTokenGone);
    if (status != 200) {
        // Other 2xx replies are failures that carry their reason in "error".
        const QJsonValue error = object.value(QStringLiteral("error"));
        return ApiResponse::failure(error.isString() && !tokenGone ? error.toString() : kSomethingWrong);
    }
    if (expired)
        *expired = tokenGone;
    try {
        return ApiResponse::fromJson(object);
    } catch (const json::ParseError& e) {
        wirelog::error(QString::fromUtf8(e.what()));
        return ApiResponse::failure(kSomethingWrong);
    }
}

std::optional<qint64> ApiClient::parseHttpDate(const QByteArray& text)
{
    // The one form servers send today (IMF-fixdate); the obsolete ones are not worth reading.
    static const QStringList months
        = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QStringList parts = QString::fromLatin1(text).simplified().split(QLatin1Char(' '));
    if (parts.size() != 6 || parts[5] != QLatin1String("GMT") || !parts[0].endsWith(QLatin1Char(',')))
        return std::nullopt;
    const int month = int(months.indexOf(parts[2])) + 1;
    const QDate date(parts[3].toInt(), month, parts[1].toInt());
    const QTime time = QTime::fromString(parts[4], QStringLiteral("HH:mm:ss"));
    if (month == 0 || !date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
}

QCoro::Task<ApiResponse> apiRequest(Form form, QString path, bool showProgress, RepeatedArray* repeated)
{
    return ApiClient::instance()->request(std::move(form), std::move(path), showProgress, repeated);
}

#include "api/apiclient.h"

#include "api/connecttimeout.h"
#include "api/multipartbody.h"
#include "api/progressticket.h"
#include "api/wirelog.h"
#include "core/config.h"
#include "core/jsonreader.h"
#include "core/steadyclock.h"

#include <QCoroNetworkReply>
#include <QJSEngine>
#include <QJsonDocument>
#include <QNetworkReply>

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

// The service was never reached: no connection could be opened or it was cut.
bool unreachable(QNetworkReply::NetworkError error)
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
        return true;
    default:
        return false;
    }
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

QCoro::Task<ApiResponse> ApiClient::request(Form form, QString path, bool showProgress, RepeatedArray* repeated)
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
    ConnectTimeout connectTimeout(reply, m_connectTimeoutMs);
    // A file can take a while to go out: the progress dialog says how far it is.
    const bool sendsFile = showProgress && form.hasFiles();
    if (sendsFile) {
        setSentPercent(0);
        connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
            if (total > 0)
                setSentPercent(int(qBound(qint64(0), sent * 100 / total, qint64(100))));
        });
    }

    co_await reply;
    connectTimeout.stop();
    if (sendsFile)
        setSentPercent(-1);
    progress.close();
    ApiResponse response = interpret(reply, connectTimeout.expired(), repeated);
    reply->deleteLater();
    co_return response;
}

void ApiClient::setSentPercent(int percent)
{
    if (percent == m_sentPercent)
        return;
    m_sentPercent = percent;
    emit sentPercentChanged();
}

ApiResponse ApiClient::interpret(QNetworkReply* reply, bool timedOut, RepeatedArray* repeated)
{
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttribute.isValid()) {
        wirelog::error(reply->errorString());
        const bool noConnection = !timedOut && unreachable(reply->error());
        ApiResponse failure = ApiResponse::failure(noConnection ? kNoConnection : kSomethingWrong);
        failure.networkFailure = true;
        return failure;
    }
    if (const auto date = parseHttpDate(reply->rawHeader("Date")))
        m_lastServiceDate = ServiceDate{*date, steadyclock::nowMs()};
    bool expired = false;
    ApiResponse response = readBody(statusAttribute.toInt(), reply->readAll(), repeated, &expired);
    if (expired)
        emit sessionExpired();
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
    co_return co_await ApiClient::instance()->request(std::move(form), std::move(path), showProgress, repeated);
}

#include "api/apiclient.h"

#include "api/sessionexpiry.h"
#include "api/wirelog.h"
#include "models/jsonreader.h"
#include "route/navigator.h"
#include "utils/config.h"

#include <QCoroNetworkReply>
#include <QFile>
#include <QHttpMultiPart>
#include <QJSEngine>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QFileInfo>
#include <QTimer>
#include <memory>

namespace {

const QString kSomethingWrong = QStringLiteral("Something went wrong.");
const QString kNoConnection = QStringLiteral("Please check your internet connection.");
const QString kTokenGone = QStringLiteral("User token not available");

// The service was never reached: no connection could be opened or it was cut.
bool unreachable(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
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

QHttpMultiPart* encode(const Form& form, QString* error)
{
    auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const Form::Part& part : form.parts()) {
        QHttpPart http;
        QString disposition = QStringLiteral("form-data; name=\"%1\"").arg(part.name);
        if (part.filePath) {
            auto* file = new QFile(*part.filePath, body);
            if (!file->open(QIODevice::ReadOnly)) {
                *error = QStringLiteral("cannot read %1: %2").arg(*part.filePath, file->errorString());
                delete body;
                return nullptr;
            }
            disposition += QStringLiteral("; filename=\"%1\"").arg(QFileInfo(*part.filePath).fileName());
            http.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
            http.setBodyDevice(file);
        } else {
            http.setBody(part.text.toUtf8());
        }
        http.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
        body->append(http);
    }
    return body;
}

// The progress dialog of one request: opened on the next turn of the event loop
// and closed exactly once, or never opened when the request ended before.
class ProgressTicket
{
public:
    explicit ProgressTicket(bool wanted)
    {
        if (!wanted)
            return;
        m_state = std::make_shared<State>();
        QTimer::singleShot(0, Navigator::instance(), [state = m_state] {
            if (state->done)
                return;
            state->open = true;
            Navigator::instance()->showGlobalProgressDialog();
        });
    }
    void close()
    {
        if (!m_state || m_state->done)
            return;
        m_state->done = true;
        if (m_state->open)
            Navigator::instance()->closeGlobalProgressDialog();
    }
    ~ProgressTicket() { close(); }

private:
    struct State {
        bool open = false;
        bool done = false;
    };
    std::shared_ptr<State> m_state;
};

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

QCoro::Task<ApiResponse> ApiClient::request(Form form, QString path, bool showProgress)
{
    if (!m_configured)
        configureClient();
    const QUrl url(m_baseUrl + path);
    wirelog::request(url, getHeaders(), form);

    ProgressTicket progress(showProgress);
    QString encodeError;
    QHttpMultiPart* body = encode(form, &encodeError);
    if (!body) {
        wirelog::error(encodeError);
        co_return ApiResponse::failure(kSomethingWrong);
    }

    QNetworkRequest request(url);
    const auto headers = getHeaders();
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        // The multipart body brings its own content type, with the boundary.
        if (it.key() != "Content-Type")
            request.setRawHeader(it.key(), it.value());
    }
    request.setTransferTimeout(m_receiveTimeoutMs);
    QNetworkReply* reply = m_network.post(request, body);
    body->setParent(reply);

    // No connection within the connect time-out ends the request too. The upload
    // of the first bytes (or a reply) shows that the connection was made.
    bool timedOut = false;
    QTimer connectTimer;
    connectTimer.setSingleShot(true);
    QObject::connect(&connectTimer, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::uploadProgress, &connectTimer, [&](qint64 sent, qint64) {
        if (sent > 0)
            connectTimer.stop();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &connectTimer, &QTimer::stop);
    connectTimer.start(m_connectTimeoutMs);

    co_await reply;
    connectTimer.stop();
    progress.close();
    ApiResponse response = interpret(reply, timedOut);
    reply->deleteLater();
    co_return response;
}

ApiResponse ApiClient::interpret(QNetworkReply* reply, bool timedOut)
{
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttribute.isValid()) {
        wirelog::error(reply->errorString());
        const bool noConnection = !timedOut && unreachable(reply->error());
        return ApiResponse::failure(noConnection ? kNoConnection : kSomethingWrong);
    }
    const int status = statusAttribute.toInt();
    const QByteArray bytes = reply->readAll();
    const QJsonDocument body = QJsonDocument::fromJson(bytes);
    if (status < 200 || status > 299) {
        wirelog::error(QStringLiteral("HTTP %1").arg(status));
        return ApiResponse::failure(kSomethingWrong);
    }
    wirelog::response(bytes);
    if (!body.isObject()) {
        wirelog::error(QStringLiteral("the reply is not a JSON object"));
        return ApiResponse::failure(kSomethingWrong);
    }
    const QJsonObject object = body.object();
    const bool expired = object.value(QStringLiteral("status")) == QJsonValue(false)
        && object.value(QStringLiteral("message")) == QJsonValue(kTokenGone);
    if (status != 200) {
        // Other 2xx replies are failures that carry their reason in "error".
        const QJsonValue error = object.value(QStringLiteral("error"));
        return ApiResponse::failure(error.isString() && !expired ? error.toString() : kSomethingWrong);
    }
    if (expired)
        sessionexpiry::open();
    try {
        return ApiResponse::fromJson(object);
    } catch (const json::ParseError& e) {
        wirelog::error(QString::fromUtf8(e.what()));
        return ApiResponse::failure(kSomethingWrong);
    }
}

QCoro::Task<ApiResponse> apiRequest(Form form, QString path, bool showProgress)
{
    co_return co_await ApiClient::instance()->request(std::move(form), std::move(path), showProgress);
}

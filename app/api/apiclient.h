#pragma once

#include "api/apiresponse.h"
#include "api/form.h"
#include "api/repeatedarray.h"

#include <QCoroTask>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

// The one HTTP client of the request layer, created on first use and configured
// once by the splash screen before the first request. It knows no screen: what
// the user should see (the progress dialog, the session-out dialog) it reports
// by signals, which the application root connects.
class ApiClient : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Api)
    QML_SINGLETON
    // How much of the body of a request that sends a file has gone out, in
    // percent; -1 when no such request runs. The progress dialog shows it.
    Q_PROPERTY(int sentPercent READ sentPercent NOTIFY sentPercentChanged)
public:
    static ApiClient* instance();
    static ApiClient* create(QQmlEngine*, QJSEngine*);

    // Base address, time-outs and the fixed headers from the configuration.
    Q_INVOKABLE void configureClient();
    // "Content-Type" and "Authorization" (the client key, sent unchanged).
    static QHash<QByteArray, QByteArray> getHeaders();
    // A request to `url` that ends when the reply stalls for the receive time-out.
    // With `clientHeaders` it carries the fixed headers but the content type,
    // which each body brings itself.
    QNetworkRequest newRequest(const QUrl& url, bool clientHeaders) const;

    // Reads the "data" of an envelope with status true into the caller's own
    // records, where the reply is read: for a large reply that is a pool
    // thread, so a reader touches nothing but what it was given.
    using DataReader = std::function<void(const QJsonValue& data)>;

    // Posts the form below the base address and always comes back with an
    // envelope: failures are envelopes with status false and a text for the user.
    // With `repeated`, the reply's array is read without what it repeats from
    // the one on screen (see RepeatedArray); with `read`, its data is read too
    // (see apiread.h), and the envelope comes back without it.
    QCoro::Task<ApiResponse> request(Form form, QString path, bool showProgress = true,
                                     RepeatedArray* repeated = nullptr, DataReader read = {});
    // The envelope of a reply body that came with the HTTP status `status`;
    // `expired` tells whether the service no longer knows the token.
    static ApiResponse readBody(int status, const QByteArray& bytes, RepeatedArray* repeated = nullptr,
                                bool* expired = nullptr);
    // What request() makes of a reply body: the envelope as readBody() reads
    // it, its data handed to `read` (when there is one and the status is
    // true) and then dropped.
    static ApiResponse readReply(int status, const QByteArray& bytes, RepeatedArray* repeated, const DataReader& read,
                                 bool* expired = nullptr);
    // The text for the user of a request that got no HTTP reply: "Please check
    // your internet connection." when the service was never reached (no
    // network, no route, no such host, refused or cut), else "Something went
    // wrong.".
    static QString failureText(QNetworkReply::NetworkError error);
    // Replies longer than this are read on a pool thread; shorter ones take
    // less time to read than the hop would.
    static constexpr qsizetype kReadInPlaceBytes = 64 * 1024;
    // After a reply this large, the freed heap is handed back a moment later.
    static constexpr qsizetype kReleaseAfterBytes = 1024 * 1024;
    static constexpr int kReleaseDelayMs = 1000;

    bool configured() const { return m_configured; }
    QString baseUrl() const { return m_baseUrl; }
    int connectTimeoutMs() const { return m_connectTimeoutMs; }
    int receiveTimeoutMs() const { return m_receiveTimeoutMs; }
    qint64 maxReplyBytes() const { return m_maxReplyBytes; }
    QNetworkAccessManager* network() { return &m_network; }

    // The service's clock as its latest reply stated it (the "Date" header),
    // with the steady clock's reading when that reply arrived.
    struct ServiceDate
    {
        qint64 epochMs = 0;
        qint64 steadyMs = 0;
    };
    std::optional<ServiceDate> lastServiceDate() const { return m_lastServiceDate; }
    // "Sun, 06 Nov 1994 08:49:37 GMT" in milliseconds since 1970; none when unreadable.
    static std::optional<qint64> parseHttpDate(const QByteArray& text);

    int sentPercent() const { return m_sentPercent; }

signals:
    // A request that asked for the progress dialog is under way, and is over;
    // each start is followed by exactly one end.
    void busyStarted();
    void busyEnded();
    // The service no longer knows the session's token.
    void sessionExpired();
    void sentPercentChanged();

private:
    struct Interpreted
    {
        ApiResponse response;
        bool expired = false; // the service no longer knows the token
    };
    QCoro::Task<Interpreted> interpret(QNetworkReply* reply, RepeatedArray* repeated, DataReader read);
    void setSentPercent(int percent);

    QNetworkAccessManager m_network;
    QString m_baseUrl;
    int m_connectTimeoutMs = 30000;
    int m_receiveTimeoutMs = 30000;
    qint64 m_maxReplyBytes = 16 * 1024 * 1024;
    bool m_configured = false;
    std::optional<ServiceDate> m_lastServiceDate;
    int m_sentPercent = -1;

private:
    // Created only through instance(): QML must use the same object.
    ApiClient() = default;
};

// The one request operation of the feature holders.
QCoro::Task<ApiResponse> apiRequest(Form form, QString path, bool showProgress = true,
                                    RepeatedArray* repeated = nullptr);

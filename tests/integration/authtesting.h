#pragma once

// What the integration tests share: pointing the client at a test service, a
// real sign-in, watching the progress dialog, collecting the message bar's texts
// and large files to download.
#include "api/apiclient.h"
#include "core/config.h"
#include "kit/navigator.h"
#include "root/myapp.h"
#include "session/userprovider.h"
#include "session/userres.h"
#include "support/qorservice.h"

#include <QCoroTask>
#include <QFile>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <optional>

namespace authtesting {

// Runs a task to its end (or until the time-out): whether it ended.
template <class T> bool wait(QCoro::Task<T>&& task, int timeoutMs = 20000)
{
    bool done = false;
    task.then([&] { done = true; });
    return QTest::qWaitFor([&] { return done; }, timeoutMs);
}

// Runs a task to its end and answers its value; a task that never ends stops
// the test.
template <class T> T result(QCoro::Task<T>&& task)
{
    std::optional<T> out;
    task.then([&](T value) { out = std::move(value); });
    if (!QTest::qWaitFor([&] { return out.has_value(); }, 20000))
        qFatal("the task did not finish");
    return *out;
}

inline void configure(const QString& baseUrl, const QString& clientKey, int receiveTimeoutMs = 30000,
                      QStringList more = {})
{
    // The root connects the request layer to the screens (the progress dialog,
    // the session-out dialog), as at start.
    MyApp::instance();
    Config::instance()->load(QStringList{"--base-url", baseUrl, "--client-key", clientKey, "--receive-timeout",
                                         QString::number(receiveTimeoutMs)}
                                 + more,
                             {}, nullptr);
    ApiClient::instance()->configureClient();
}

inline void configure(const QorService& service, int receiveTimeoutMs = 30000)
{
    configure(service.baseUrl(), service.clientKey(), receiveTimeoutMs);
}

// The session the root hands its holders; holders a test makes get it too.
inline Session* session()
{
    return MyApp::instance()->session();
}

// Takes back every fault still armed in the service.
inline void clearFaults(const QorService& service)
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(service.origin() + "/__admin/faults/clear"));
    request.setRawHeader("Authorization", service.clientKey().toUtf8());
    QNetworkReply* reply = network.post(request, QByteArray());
    QTRY_VERIFY(reply->isFinished());
    delete reply;
}

// A real session without the client under test: the service's own sign-in
// issues the token, and the user record goes to the user holder as the
// sign-in screen would put it there. False when the service does not answer
// or refuses.
inline bool signIn(const QorService& service, const QString& mobile, const QString& password)
{
    QNetworkAccessManager network;
    auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : QList<QPair<QByteArray, QByteArray>>{
             {"mobile", mobile.toUtf8()}, {"password", password.toUtf8()}, {"device_id", ""}}) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"" + name + "\"");
        part.setBody(value);
        body->append(part);
    }
    QNetworkRequest request(QUrl(service.baseUrl() + "/login"));
    request.setRawHeader("Authorization", service.clientKey().toUtf8());
    std::unique_ptr<QNetworkReply> reply(network.post(request, body));
    body->setParent(reply.get());
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000))
        return false;
    const QJsonObject envelope = QJsonDocument::fromJson(reply->readAll()).object();
    if (!envelope.value("status").toBool())
        return false;
    MyApp::instance()->provider<UserProvider>()->setUser(UserRes::fromJson(envelope.value("data").toObject()));
    return true;
}

// A file of `mebibytes` MiB that starts like a PDF: big enough for a download
// on loopback to report progress several times, or to be caught half-way.
inline bool writeBigPdf(const QString& path, int mebibytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk(1 << 20, 'x');
    chunk.replace(0, 5, "%PDF-");
    for (int i = 0; i < mebibytes; ++i) {
        if (file.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

// Counts how often the global progress dialog was opened and closed.
class ProgressWatch
{
public:
    ProgressWatch() : m_last(Navigator::instance()->progressCount())
    {
        m_connection = QObject::connect(Navigator::instance(), &Navigator::progressChanged, [this] {
            const int now = Navigator::instance()->progressCount();
            (now > m_last ? opens : closes) += 1;
            peak = qMax(peak, now);
            m_last = now;
        });
    }
    ~ProgressWatch() { QObject::disconnect(m_connection); }
    ProgressWatch(const ProgressWatch&) = delete;
    ProgressWatch& operator=(const ProgressWatch&) = delete;

    int opens = 0;
    int closes = 0;
    int peak = 0;

private:
    int m_last;
    QMetaObject::Connection m_connection;
};

// Every message shown or waiting in the message bar, oldest first; the bar is
// left empty.
using Message = QPair<QString, SnackbarType::Value>;
inline QList<Message> takeMessages()
{
    MessageBar* bar = Navigator::instance()->messageBar();
    QList<Message> out;
    while (bar->showing()) {
        out.append({bar->text(), bar->type()});
        bar->dismiss();
    }
    return out;
}

inline Message error(const QString& text)
{
    return {text, SnackbarType::error};
}
inline Message info(const QString& text)
{
    return {text, SnackbarType::info};
}

// Answers every request with one fixed reply: for reply shapes the service
// never makes.
class CannedServer : public QTcpServer
{
public:
    CannedServer(int status, QByteArray body) : m_status(status), m_body(std::move(body))
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/backend/api/v1").arg(serverPort()); }
    // The reply of the requests from now on.
    void setBody(QByteArray body) { m_body = std::move(body); }
    // Sends the body in chunks, without stating its length first.
    void setChunked(bool chunked) { m_chunked = chunked; }

private:
    void answer(QTcpSocket* socket)
    {
        QByteArray& seen = m_received[socket];
        seen += socket->readAll();
        const qsizetype end = seen.indexOf("\r\n\r\n");
        static const QRegularExpression lengthHeader(QStringLiteral("content-length:\\s*(\\d+)"),
                                                     QRegularExpression::CaseInsensitiveOption);
        const qsizetype length = lengthHeader.match(QString::fromLatin1(seen.left(end))).captured(1).toLongLong();
        if (end < 0 || seen.size() < end + 4 + length)
            return;
        const QByteArray head = "HTTP/1.1 " + QByteArray::number(m_status)
            + " X\r\nContent-Type: application/json\r\nConnection: close\r\n";
        if (m_chunked) {
            socket->write(head + "Transfer-Encoding: chunked\r\n\r\n");
            for (qsizetype at = 0; at < m_body.size(); at += 65536) {
                const QByteArray piece = m_body.mid(at, 65536);
                socket->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
            }
            socket->write("0\r\n\r\n");
        } else {
            socket->write(head + "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
        }
        socket->disconnectFromHost();
    }
    int m_status;
    QByteArray m_body;
    bool m_chunked = false;
    QHash<QTcpSocket*, QByteArray> m_received;
};

} // namespace authtesting

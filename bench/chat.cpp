// Live chat benchmark, against qor-service as the demo student.
//
// poll_update: the client's work on one chat reply — reading the reply's bytes
// into records as the request layer does (a poll's repeated messages are left
// unread), updating the chat list, and laying out the chat pane (the
// delegates it makes, the follow to the end) — for a poll that brings one new
// message to a 1,000-message chat, against the reply of the same 1,000
// messages arriving in an empty pane. Both replies are real replies of the
// service, fetched once before timing; the network and the frame's drawing,
// the same for both, are left out. 15 pairs, alternated.
#include "api/apiclient.h"
#include "api/apiresponse.h"
#include "core/config.h"
#include "live/livechatprovider.h"
#include "median.h"
#include "root/myapp.h"
#include "session/userprovider.h"
#include "support/qorservice.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

void qml_register_types_Qor();

namespace {

const QString kClass = QStringLiteral("Chemical Equilibrium Doubt Session");

// Gives the class a chat of `total` messages, straight in the stopped service's
// database; answers the class's video id.
qint64 fillChat(const QString& databasePath, int total)
{
    qint64 video = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(databasePath);
        if (!db.open())
            qFatal("cannot open the service database");
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT id, video_id FROM live_classes WHERE title = ?"));
        q.addBindValue(kClass);
        if (!q.exec() || !q.next())
            qFatal("no demo class \"%s\"", qPrintable(kClass));
        const qint64 id = q.value(0).toLongLong();
        video = q.value(1).toLongLong();
        q.exec(QStringLiteral("SELECT id FROM users WHERE mobile = '9876543211'"));
        q.next();
        const qint64 teacher = q.value(0).toLongLong();
        q.exec(QStringLiteral("SELECT id FROM users WHERE mobile = '9876543210'"));
        q.next();
        const qint64 student = q.value(0).toLongLong();
        db.transaction();
        q.prepare(QStringLiteral("DELETE FROM chat_messages WHERE class_id = ?"));
        q.addBindValue(id);
        q.exec();
        for (int i = 0; i < total; ++i) {
            q.prepare(
                QStringLiteral("INSERT INTO chat_messages(class_id, user_id, message, created_at) VALUES(?, ?, ?, ?)"));
            q.addBindValue(id);
            q.addBindValue(i % 3 ? student : teacher);
            q.addBindValue(
                i % 3 ? QStringLiteral("Message %1: could you go over the equilibrium constant again?").arg(i + 1)
                      : QStringLiteral("Message %1: write Kc for the reaction on the board.").arg(i + 1));
            q.addBindValue(1765000000 + i * 5);
            q.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return video;
}

// A form post with the client key, answering the reply's body as received.
QByteArray post(const QorService& service, const QString& path, const QList<QPair<QByteArray, QByteArray>>& fields)
{
    QNetworkAccessManager network;
    auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"" + name + "\"");
        part.setBody(value);
        body->append(part);
    }
    QNetworkRequest request(QUrl(service.baseUrl() + path));
    request.setRawHeader("Authorization", service.clientKey().toUtf8());
    std::unique_ptr<QNetworkReply> reply(network.post(request, body));
    body->setParent(reply.get());
    while (!reply->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return reply->readAll();
}

// The client's work on one reply, in milliseconds: the bytes read, the chat
// shown, the pane laid out and its follow to the end started and laid out.
double apply(LiveChatProvider* chat, QQuickItem* list, const QByteArray& bytes)
{
    QElapsedTimer clock;
    clock.start();
    // As the request layer reads a chat reply: against the chat on screen.
    RepeatedArray reading = chat->chatReading();
    chat->showReply(ApiClient::readBody(200, bytes, &reading), &reading);
    list->ensurePolished();
    QCoreApplication::sendPostedEvents(); // the follow to the end is a deferred call
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    list->ensurePolished();
    const double ms = clock.nsecsElapsed() / 1e6;
    return ms;
}

// Lets the window draw what it shows now and the follow's move end.
void settle(QQuickWindow* window)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    window->grabWindow();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("QOR_SERVICE_BIN"))
        qputenv("QOR_SERVICE_BIN", QOR_SERVICE_PROGRAM);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    qml_register_types_Qor();
    MyApp::registerProviders();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    QorService service({"--seed", "demo"});
    if (!service.isRunning())
        qFatal("qor-service did not start");
    service.stop();
    const qint64 video = fillChat(service.dataDir() + QStringLiteral("/qor-service.db"), 1000);
    if (!service.restart())
        qFatal("%s", qPrintable(service.error()));

    const QJsonObject login
        = QJsonDocument::fromJson(post(service, QStringLiteral("/login"),
                                       {{"mobile", "9876543210"}, {"password", "student123"}, {"device_id", ""}}))
              .object();
    const QByteArray token = login.value("data").toObject().value("token").toString().toUtf8();
    if (token.isEmpty())
        qFatal("the demo student could not sign in");
    const QByteArray id = QByteArray::number(video);
    const QByteArray full = post(service, QStringLiteral("/get-all-chat"), {{"token", token}, {"video_id", id}});
    const QJsonObject sent
        = QJsonDocument::fromJson(post(service, QStringLiteral("/send-comment"),
                                       {{"token", token}, {"message", "And the reaction quotient?"}, {"video_id", id}}))
              .object();
    if (!sent.value("status").toBool())
        qFatal("the message was not sent: %s", qPrintable(sent.value("message").toString()));
    const QByteArray next = post(service, QStringLiteral("/get-all-chat"), {{"token", token}, {"video_id", id}});
    const auto countOf = [](const QByteArray& bytes) {
        return QJsonDocument::fromJson(bytes).object().value("data").toObject().value("chat").toArray().size();
    };
    if (countOf(full) != 1000 || countOf(next) != 1000)
        qFatal("the replies hold %lld and %lld messages", qint64(countOf(full)), qint64(countOf(next)));

    auto* chat = MyApp::instance()->provider<LiveChatProvider>();
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Qor\n"
                      "Window { width: 512; height: 720; visible: true\n"
                      "  LiveChatYoutube { anchors.fill: parent } }",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window)
        qFatal("%s", qPrintable(component.errorString()));
    auto* list = window->findChild<QQuickItem*>(QStringLiteral("liveChatList"));
    if (!list)
        qFatal("no chat list");
    ApiResponse none;

    std::vector<double> emptyMs, pollMs;
    const int runs = 15;
    for (int run = -1; run < runs; ++run) { // run -1 warms up caches and shaders
        chat->showReply(none);
        settle(window);
        const double a = apply(chat, list, full);
        settle(window);
        const double b = apply(chat, list, next);
        settle(window);
        // The poll keeps the message that left the service's reply.
        if (chat->messages()->rowCount() != 1001 || !list->property("atYEnd").toBool()
            || !chat->messages()->records().constFirst().message.startsWith(QStringLiteral("Message 1:"))
            || chat->messages()->records().constLast().message != QStringLiteral("And the reaction quotient?"))
            qFatal("the pane does not show the newest message at its end");
        if (run >= 0) {
            emptyMs.push_back(a);
            pollMs.push_back(b);
        }
    }

    std::printf("chat reply to a laid-out pane, %d pairs alternated (1,000 messages each)\n", runs);
    for (int run = 0; run < runs; ++run)
        std::printf("  pair %2d: into an empty pane %7.2f ms, a poll with 1 new message %7.2f ms\n", run + 1,
                    emptyMs[size_t(run)], pollMs[size_t(run)]);
    std::printf("  empty pane: median %.2f ms (min %.2f, max %.2f)\n", median(emptyMs),
                *std::min_element(emptyMs.begin(), emptyMs.end()), *std::max_element(emptyMs.begin(), emptyMs.end()));
    std::printf("  poll:       median %.2f ms (min %.2f, max %.2f)\n", median(pollMs),
                *std::min_element(pollMs.begin(), pollMs.end()), *std::max_element(pollMs.begin(), pollMs.end()));
    std::printf("bench chat.poll_update ratio=%.3f target<=0.2\n", median(pollMs) / median(emptyMs));
    return 0;
}

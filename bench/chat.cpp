// Live chat benchmark, against qor-service as the demo student.
//
// The client's work on a poll that brings one new message to a 1,000-message
// chat on screen — reading the reply into records as the request layer reads
// it (apiRead), matching it with the rows on screen and adding the new one,
// and laying out the chat pane (the delegate it makes, the follow to the end)
// — against a bare QJsonDocument::fromJson of the same bytes:
//   poll_update        as the chat reads a poll: against the reply shown, so
//                      that the messages it repeats are left unread
//                      (core/jsonarraytext);
//   plain_poll_update  the reply read whole, its messages matched with the
//                      rows on screen by what they say.
// The reply is a real reply of the service, fetched once before timing; the
// network and the frame's drawing are left out. 15 rounds, the three measures
// in turns; the reply into an empty pane is timed too, for scale.
#include "api/apiread.h"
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

struct Costs
{
    double read = 0;    // the bytes read into records
    double shown = 0;   // the rows matched and the list updated
    double laidOut = 0; // the pane laid out, its follow to the end started
    double total() const { return read + shown + laidOut; }
};

// The client's work on one reply, in milliseconds; `whole`: the reply is read
// whole, not against the reply shown.
Costs apply(LiveChatProvider* chat, QQuickItem* list, const QByteArray& bytes, bool whole)
{
    Costs costs;
    QElapsedTimer clock;
    clock.start();
    RepeatedArray reading = chat->chatReading();
    ApiRead<LiveChatMessageRes> read
        = readApiReply<LiveChatMessageRes>(200, bytes, &liveChatMessageResFromJson, whole ? nullptr : &reading);
    costs.read = clock.nsecsElapsed() / 1e6;
    clock.restart();
    chat->showReply(read.response, whole ? nullptr : &reading, std::move(read.value));
    costs.shown = clock.nsecsElapsed() / 1e6;
    clock.restart();
    list->ensurePolished();
    QCoreApplication::sendPostedEvents(); // the follow to the end is a deferred call
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    list->ensurePolished();
    costs.laidOut = clock.nsecsElapsed() / 1e6;
    return costs;
}

// A bare parse of the bytes, in milliseconds.
double parse(const QByteArray& bytes)
{
    QElapsedTimer clock;
    clock.start();
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (!document.isObject())
        qFatal("the reply is not JSON");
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
    const ApiResponse none;

    // The pane as a poll finds it: the 1,000 messages of the reply before,
    // laid out and drawn. Answers how long they took to come in.
    const auto showFull = [&] {
        chat->showReply(none);
        settle(window);
        const double ms = apply(chat, list, full, false).total();
        settle(window);
        return ms;
    };
    const auto check = [&](const char* how) {
        // The poll keeps the message that left the service's reply.
        if (chat->messages()->rowCount() != 1001 || !list->property("atYEnd").toBool()
            || !chat->messages()->records().constFirst().message.startsWith(QStringLiteral("Message 1:"))
            || chat->messages()->records().constLast().message != QStringLiteral("And the reaction quotient?"))
            qFatal("%s: the pane does not show the newest message at its end", how);
    };

    std::vector<double> emptyMs, parseMs;
    std::vector<Costs> poll, plain;
    const int runs = 15;
    for (int run = -1; run < runs; ++run) { // run -1 warms up caches and shaders
        double bare = 0;
        Costs walked, whole;
        double empty = 0;
        // Each measure goes first in turn, so that none finds the bytes warmer.
        for (int turn = 0; turn < 3; ++turn) {
            switch ((run + 3 + turn) % 3) {
            case 0:
                bare = parse(next);
                break;
            case 1:
                empty = showFull();
                walked = apply(chat, list, next, false);
                settle(window);
                check("read against the reply shown");
                break;
            case 2:
                showFull();
                whole = apply(chat, list, next, true);
                settle(window);
                check("read whole");
                break;
            }
        }
        if (run >= 0) {
            emptyMs.push_back(empty);
            parseMs.push_back(bare);
            poll.push_back(walked);
            plain.push_back(whole);
        }
    }

    const auto line = [](const char* name, const std::vector<double>& ms) {
        std::printf("  %-44s median %7.3f ms (min %.3f, max %.3f)\n", name, median(ms),
                    *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()));
    };
    const auto part = [](const std::vector<Costs>& costs, double Costs::*member) {
        std::vector<double> out;
        for (const Costs& c : costs)
            out.push_back(c.*member);
        return out;
    };
    const auto totals = [](const std::vector<Costs>& costs) {
        std::vector<double> out;
        for (const Costs& c : costs)
            out.push_back(c.total());
        return out;
    };
    std::printf("chat poll of 1,000 messages, one new (%lld bytes), to a laid-out pane, %d rounds\n",
                qint64(next.size()), runs);
    for (int run = 0; run < runs; ++run) {
        const Costs& a = poll[size_t(run)];
        const Costs& b = plain[size_t(run)];
        std::printf("  round %2d: bare parse %6.3f ms; poll %6.3f ms (read %.3f, shown %.3f, laid out %.3f); "
                    "read whole %6.3f ms (read %.3f, shown %.3f, laid out %.3f)\n",
                    run + 1, parseMs[size_t(run)], a.total(), a.read, a.shown, a.laidOut, b.total(), b.read, b.shown,
                    b.laidOut);
    }
    line("baseline: bare QJsonDocument::fromJson", parseMs);
    line("poll: read against the reply shown", part(poll, &Costs::read));
    line("poll: rows matched, list updated", part(poll, &Costs::shown));
    line("poll: pane laid out", part(poll, &Costs::laidOut));
    line("poll: in all", totals(poll));
    line("plain poll: read whole (apiRead's reading)", part(plain, &Costs::read));
    line("plain poll: rows matched, list updated", part(plain, &Costs::shown));
    line("plain poll: pane laid out", part(plain, &Costs::laidOut));
    line("plain poll: in all", totals(plain));
    line("for scale: 1,000 messages into an empty pane", emptyMs);
    std::printf("bench chat.poll_update ratio=%.3f target<=1.5\n", median(totals(poll)) / median(parseMs));
    std::printf("bench chat.plain_poll_update ratio=%.3f target<=1.5\n", median(totals(plain)) / median(parseMs));
    return 0;
}

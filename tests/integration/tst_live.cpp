// The live class holders against the real service: the three lists and their
// failures, the chat with its forms on the wire, sending, replies that
// overtake each other, and the polling that ends with the player.
#include "api/apiclient.h"
#include "authtesting.h"
#include "kit/timerservice.h"
#include "live/livechatprovider.h"
#include "live/liveclassesprovider.h"

#include <QAbstractItemModelTester>
#include <QCoroTask>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace authtesting;

namespace {

QStringList fieldNames(const QJsonObject& request)
{
    QStringList names;
    for (const QJsonValue& f : request.value("fields").toArray())
        names << f.toObject().value("name").toString();
    return names;
}

QString fieldValue(const QJsonObject& request, const QString& name)
{
    for (const QJsonValue& f : request.value("fields").toArray()) {
        if (f.toObject().value("name").toString() == name)
            return f.toObject().value("value").toString();
    }
    return {};
}

// A chat reply as the service writes it, for the messages in order; a message
// "?" comes with a writer's kind that cannot be read.
QByteArray chatReply(const QStringList& messages)
{
    QJsonArray chat;
    for (const QString& m : messages) {
        chat.append(QJsonObject{{"user_name", "asha verma"},
                                {"video_id", 7},
                                {"user_type", m == "?" ? QJsonValue("two") : QJsonValue(2)},
                                {"message", m},
                                {"created_at", "10:00 AM"}});
    }
    const QJsonObject data{{"teacher_info", QJsonValue::Null}, {"chat", chat}};
    return QJsonDocument(QJsonObject{{"status", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

QStringList messagesOf(LiveChatProvider& chat)
{
    QStringList out;
    for (const Chat& c : chat.messages()->records())
        out << c.message;
    return out;
}

} // namespace

class LiveTest : public QObject
{
    Q_OBJECT
    QorService m_service{{"--seed", "demo", "--enable-faults"}};

    // The first class of that kind the demo student holds.
    LiveClassRes firstClass(const QString& status)
    {
        LiveClassesProvider classes(session());
        [&] { QVERIFY(wait(classes.getCourseDetailsTask(status))); }();
        return classes.liveClassList() && !classes.liveClassList()->isEmpty() ? classes.liveClassList()->first()
                                                                              : LiveClassRes();
    }

    int chatLoads() { return int(m_service.requests("/get-all-chat", 1000).size()); }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_service.isRunning(), qPrintable(m_service.error()));
        configure(m_service);
        QVERIFY(signIn(m_service, "9876543210", "student123"));
    }
    void cleanup()
    {
        configure(m_service);
        clearFaults(m_service);
        takeMessages();
    }

    void statusTextOfEachKind()
    {
        QCOMPARE(LiveClassesProvider::statusText(ClassType::live), QStringLiteral("Live"));
        QCOMPARE(LiveClassesProvider::statusText(ClassType::upcoming), QStringLiteral("Upcoming"));
        QCOMPARE(LiveClassesProvider::statusText(ClassType::completed), QStringLiteral("Completed"));
    }

    void listsOfEachKind_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("live") << "Live"
                              << QStringList{"Chemical Equilibrium Doubt Session",
                                             "Newton's Laws — Live Problem Solving"};
        QTest::newRow("upcoming") << "Upcoming"
                                  << QStringList{"Optics — Lenses and Mirrors", "Derivatives Masterclass"};
        QTest::newRow("completed") << "Completed" << QStringList{"Work, Energy and Power", "Hydrocarbons Revision"};
    }
    void listsOfEachKind()
    {
        QFETCH(QString, status);
        QFETCH(QStringList, titles);
        LiveClassesProvider classes(session());
        QAbstractItemModelTester tester(classes.liveClasses());
        QVERIFY(wait(classes.getCourseDetailsTask(status)));
        QCOMPARE(classes.pageState(), PageState::content);
        QStringList seen;
        for (const LiveClassRes& c : *classes.liveClassList()) {
            seen << c.title;
            QVERIFY(c.hasThumbnail());
            QVERIFY(c.videoId > 0 && c.subjectId > 0);
        }
        QCOMPARE(seen, titles);
        QCOMPARE(classes.liveClasses()->rowCount(), titles.size());
        const QJsonObject sent = m_service.requests("/user-live-courses", 1).first().toObject();
        QCOMPARE(fieldNames(sent), (QStringList{"status", "token"}));
        QCOMPARE(fieldValue(sent, "status"), status);
    }

    // A refused load shows the service's text and empties the list; an
    // unreadable one says nothing of its own (the page says "Something went
    // wrong."); a later good load brings the list back. A refusal's text stays
    // after a good but empty reply, as the page's empty display shows it.
    void failedLoads()
    {
        LiveClassesProvider classes(session());
        QVERIFY(wait(classes.getCourseDetailsTask("Live")));
        QCOMPARE(classes.pageState(), PageState::content);

        QVERIFY(m_service.injectFault("/user-live-courses", "http-201", 1, 0, "Classes are resting."));
        QVERIFY(wait(classes.getCourseDetailsTask("Live")));
        QCOMPARE(classes.pageState(), PageState::error);
        QCOMPARE(classes.error(), QStringLiteral("Classes are resting."));
        QVERIFY(!classes.liveClassList());
        QCOMPARE(classes.liveClasses()->rowCount(), 0);
        QCOMPARE(classes.status(), Status::loaded);
        // The page's error display says it; no message bar over it.
        QCOMPARE(takeMessages(), QList<Message>{});

        QVERIFY(m_service.injectFault("/user-live-courses", "bad-types"));
        QVERIFY(wait(classes.getCourseDetailsTask("Upcoming")));
        QCOMPARE(classes.pageState(), PageState::error);
        QVERIFY(!classes.liveClassList());

        QVERIFY(wait(classes.getCourseDetailsTask("Completed")));
        QCOMPARE(classes.pageState(), PageState::content);
        QCOMPARE(classes.liveClasses()->rowCount(), 2);
    }

    // A good reply with no classes (every demo account holds courses): the
    // page's empty display, with the text of an earlier refusal kept.
    void emptyList()
    {
        CannedServer server(200, "{\"status\": true, \"message\": \"No classes found.\", \"data\": []}");
        configure(server.baseUrl(), "key");
        LiveClassesProvider classes(session());
        classes.setError("Classes are resting.");
        QVERIFY(wait(classes.getCourseDetailsTask("Live")));
        configure(m_service);
        QVERIFY(classes.liveClassList());
        QCOMPARE(classes.pageState(), PageState::empty);
        QCOMPARE(classes.error(), QStringLiteral("Classes are resting."));
    }

    // The chat in the order received, its forms as the service takes them, and
    // a message sent as typed, spaces and all; the rows already shown stay.
    void chatAndSending()
    {
        const LiveClassRes live = firstClass("Live");
        TimerService timer(std::chrono::hours(1));
        LiveChatProvider chat(session(), &timer);
        QAbstractItemModelTester tester(chat.messages());
        QVERIFY(wait(chat.getAllChatTask(chat.chatLoadForm(live.videoId))));
        QVERIFY(chat.hasChat());
        QVERIFY(chat.teacherInfo());
        QCOMPARE(chat.teacherInfo()->teacherName, QStringLiteral("Vikram Rao"));
        const QStringList before = messagesOf(chat);
        QVERIFY(!before.isEmpty());
        const QJsonObject load = m_service.requests("/get-all-chat", 1).first().toObject();
        QCOMPARE(fieldNames(load), (QStringList{"token", "video_id"}));
        QCOMPARE(fieldValue(load, "video_id"), QString::number(live.videoId));
        const Chat& teacher = chat.messages()->records().first();
        QVERIFY(teacher.leftSide());

        QSignalSpy resets(chat.messages(), &QAbstractItemModel::modelReset);
        QSignalSpy inserted(chat.messages(), &QAbstractItemModel::rowsInserted);
        ProgressWatch progress;
        QVERIFY(result(chat.sendMessageTask(chat.messageForm("  is this   on the test?", live.videoId, live.subjectId),
                                            chat.chatLoadForm(live.videoId))));
        const QJsonObject sent = m_service.requests("/send-comment", 1).first().toObject();
        QCOMPARE(fieldNames(sent), (QStringList{"token", "message", "video_id", "subject_id"}));
        QCOMPARE(fieldValue(sent, "message"), QStringLiteral("  is this   on the test?"));
        QCOMPARE(fieldValue(sent, "subject_id"), QString::number(live.subjectId));
        // The refresh after a sent message runs with the progress dialog.
        QTRY_COMPARE(messagesOf(chat), before + QStringList{"is this   on the test?"});
        QCOMPARE(progress.opens, 1);
        QCOMPARE(resets.size(), 0);
        QCOMPARE(inserted.size(), 1);
        const Chat mine = chat.messages()->records().last();
        QVERIFY(!mine.leftSide());
        QCOMPARE(mine.displayName(), QStringLiteral("Asha verma"));

        // Spaces only go out unchanged; the service's refusal is shown and the
        // chat stays.
        QVERIFY(!result(chat.sendMessageTask(chat.messageForm("   ", live.videoId, live.subjectId),
                                             chat.chatLoadForm(live.videoId))));
        QCOMPARE(fieldValue(m_service.requests("/send-comment", 1).first().toObject(), "message"),
                 QStringLiteral("   "));
        QCOMPARE(takeMessages(), QList<Message>{error("Please type a message.")});
        QCOMPARE(messagesOf(chat).size(), before.size() + 1);
    }

    // A failed or unreadable load empties the chat and says why, in the pane
    // (chatError), not in the message bar: polls that go on failing change
    // nothing and show nothing; the first load that succeeds brings the
    // messages back and the text goes.
    void aFailedLoadSaysWhy_data()
    {
        QTest::addColumn<QString>("fault"); // a fault of the service, or how the load is made to fail
        QTest::addColumn<QString>("message");
        const QString wrong = "Something went wrong.";
        QTest::newRow("service error") << "http-500" << wrong;
        QTest::newRow("not JSON") << "not-json" << wrong;
        QTest::newRow("no status") << "no-status" << wrong;
        QTest::newRow("body cut off") << "truncate" << wrong;
        QTest::newRow("connection reset") << "drop"
                                          << "Please check your internet connection.";
        QTest::newRow("service unreachable") << "unreachable"
                                             << "Please check your internet connection.";
        QTest::newRow("refused") << "refused"
                                 << "Live class not found.";
        QTest::newRow("unreadable chat") << "unreadable" << wrong;
    }
    void aFailedLoadSaysWhy()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        const LiveClassRes live = firstClass("Live");
        TimerService timer(std::chrono::hours(1));
        LiveChatProvider chat(session(), &timer);
        QVERIFY(wait(chat.getAllChatTask(chat.chatLoadForm(live.videoId))));
        QVERIFY(chat.messages()->rowCount() > 0);
        QCOMPARE(chat.chatError(), QString());

        // Where the failing polls go.
        std::unique_ptr<CannedServer> unreadable;
        QTcpServer closed;
        Form form = chat.chatLoadForm(live.videoId);
        if (fault == "unreadable") {
            // A chat whose messages are not a list.
            unreadable = std::make_unique<CannedServer>(200, R"({"status":true,"data":{"chat":"none"}})");
            configure(unreadable->baseUrl(), m_service.clientKey());
        } else if (fault == "unreachable") {
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            const quint16 port = closed.serverPort();
            closed.close(); // nothing listens there any more
            configure(QStringLiteral("http://127.0.0.1:%1/backend/api/v1").arg(port), m_service.clientKey());
        } else if (fault == "refused") {
            form = chat.chatLoadForm(999999);
        } else {
            // Each poll may be tried again on a new connection (drop), so there are plenty.
            QVERIFY(m_service.injectFault("/get-all-chat", fault, 20));
        }
        QSignalSpy dialogs(Navigator::instance(), &Navigator::dialogRequested);
        for (int poll = 0; poll < 3; ++poll) {
            QVERIFY(wait(chat.getAllChatTask(form, false)));
            QVERIFY(!chat.hasChat());
            QCOMPARE(chat.messages()->rowCount(), 0);
            QCOMPARE(chat.chatError(), message);
            QCOMPARE(takeMessages(), QList<Message>{});
        }
        QCOMPARE(dialogs.size(), 0);

        configure(m_service);
        clearFaults(m_service);
        QVERIFY(wait(chat.getAllChatTask(chat.chatLoadForm(live.videoId), false)));
        QVERIFY(chat.hasChat());
        QVERIFY(chat.messages()->rowCount() > 0);
        QCOMPARE(chat.chatError(), QString());
        QCOMPARE(takeMessages(), QList<Message>{});
    }

    // A send that fails without a text says "Something went wrong."; the chat
    // on screen stays as it was.
    void aFailedSendSaysSo()
    {
        const LiveClassRes live = firstClass("Live");
        TimerService timer(std::chrono::hours(1));
        LiveChatProvider chat(session(), &timer);
        QVERIFY(wait(chat.getAllChatTask(chat.chatLoadForm(live.videoId))));
        const int shown = chat.messages()->rowCount();
        QVERIFY(m_service.injectFault("/send-comment", "http-201-empty"));
        QVERIFY(!result(chat.sendMessageTask(chat.messageForm("Hello", live.videoId, live.subjectId),
                                             chat.chatLoadForm(live.videoId))));
        QCOMPARE(takeMessages(), QList<Message>{error("Something went wrong.")});
        QCOMPARE(chat.messages()->rowCount(), shown);
        QCOMPARE(chat.chatError(), QString());
    }

    // A reply that repeats the chat on screen is read only for its new
    // messages, which are added at the end: every row on screen stays, up to
    // the most the chat keeps. A reply read against a chat no longer on
    // screen is read again whole, and an unreadable new message leaves no chat.
    void aPollReadsOnlyWhatIsNew()
    {
        TimerService timer(std::chrono::hours(1));
        LiveChatProvider chat(session(), &timer);
        QAbstractItemModelTester tester(chat.messages());
        const auto show = [&](const QByteArray& body) {
            RepeatedArray reading = chat.chatReading();
            chat.showReply(ApiClient::readBody(200, body, &reading), &reading);
            return reading.repeated();
        };
        QCOMPARE(show(chatReply({"a", "b", "c"})), 0);
        QSignalSpy resets(chat.messages(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(chat.messages(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(chat.messages(), &QAbstractItemModel::rowsInserted);
        QCOMPARE(show(chatReply({"b", "c", "d"})), 2);
        QCOMPARE(messagesOf(chat), (QStringList{"a", "b", "c", "d"}));
        QCOMPARE(chat.messages()->records().last().displayName(), QStringLiteral("Asha verma"));
        QCOMPARE(show(chatReply({"b", "c", "d"})), 3);
        QCOMPARE(messagesOf(chat), (QStringList{"a", "b", "c", "d"}));
        QCOMPARE(resets.size(), 0);
        QCOMPARE(removed.size(), 0);
        QCOMPARE(inserted.size(), 1);

        RepeatedArray late = chat.chatReading();
        const ApiResponse lateReply = ApiClient::readBody(200, chatReply({"c", "d", "e"}), &late);
        QCOMPARE(late.repeated(), 2);
        show(chatReply({"x"}));
        chat.showReply(lateReply, &late);
        QCOMPARE(messagesOf(chat), (QStringList{"c", "d", "e"}));

        QCOMPARE(show(chatReply({"d", "e", "?"})), 2);
        QVERIFY(!chat.hasChat());
        QCOMPARE(chat.messages()->rowCount(), 0);
        QCOMPARE(show(chatReply({"d", "e", "f"})), 0);
        QCOMPARE(messagesOf(chat), (QStringList{"d", "e", "f"}));

        // Past the most it keeps, the oldest rows go as new ones come.
        QStringList many;
        for (qsizetype i = 0; i <= LiveChatProvider::kKeptMessages; ++i)
            many << QString::number(i);
        show(chatReply(many.mid(0, LiveChatProvider::kKeptMessages)));
        QCOMPARE(show(chatReply(many.mid(1))), LiveChatProvider::kKeptMessages - 1);
        QCOMPARE(messagesOf(chat), many.mid(1));
    }

    // Two loads at once: the older one answers last and is dropped, so a
    // message that came in between never vanishes.
    void anOlderReplyNeverReplacesANewerOne()
    {
        const LiveClassRes live = firstClass("Live");
        TimerService timer(std::chrono::hours(1));
        LiveChatProvider chat(session(), &timer);
        QVERIFY(wait(chat.getAllChatTask(chat.chatLoadForm(live.videoId), false)));
        const int before = chat.messages()->rowCount();

        QVERIFY(m_service.injectFault("/get-all-chat", "delay", 1, 1500));
        auto slow = chat.getAllChatTask(chat.chatLoadForm(live.videoId), false);
        QTRY_COMPARE(m_service.requests("/get-all-chat", 1).size(), 1); // the slow one has arrived
        QVERIFY(result(chat.sendMessageTask(chat.messageForm("In between", live.videoId, live.subjectId),
                                            chat.chatLoadForm(live.videoId))));
        QTRY_COMPARE(chat.messages()->rowCount(), before + 1);
        QVERIFY(wait(std::move(slow)));
        QCOMPARE(chat.messages()->rowCount(), before + 1);
        QCOMPARE(messagesOf(chat).last(), QStringLiteral("In between"));
    }

    // The player's polling: at once with the progress dialog, then on every
    // period without it; nothing after it stops; a new start loads at once.
    void pollingEndsWithThePlayer()
    {
        const LiveClassRes done = firstClass("Completed");
        TimerService timer(std::chrono::milliseconds(150));
        LiveChatProvider chat(session(), &timer);
        ProgressWatch progress;
        const int start = chatLoads();
        chat.startPolling(done.videoId);
        QTRY_VERIFY(chat.hasChat());
        QCOMPARE(progress.opens, 1);
        QTRY_VERIFY_WITH_TIMEOUT(chatLoads() >= start + 4, 10000);
        QCOMPARE(progress.opens, 1); // the polls run without it

        chat.stopPolling();
        QVERIFY(!timer.isRunning());
        // Every load sent before the stop reaches the service; none after it.
        const int sent = chat.loadsStarted();
        QTRY_COMPARE(chatLoads(), start + sent);
        const int stopped = chatLoads();
        QTest::qWait(600); // four periods
        QCOMPARE(chat.loadsStarted(), sent);
        QCOMPARE(chatLoads(), stopped);

        chat.startPolling(done.videoId);
        QTRY_COMPARE(chatLoads(), stopped + 1);
        QCOMPARE(progress.opens, 2);
        QTRY_VERIFY_WITH_TIMEOUT(chatLoads() >= stopped + 3, 10000);
        chat.stopPolling();
    }
};

QTEST_MAIN(LiveTest)
#include "tst_live.moc"

// The live class holders against the real service: the three lists and their
// failures, the chat with its forms on the wire, sending, polls that add only
// what is new, replies that overtake each other, and the polling that ends
// with the player; the models that real replies make, against their snapshots.
#include "api/apiclient.h"
#include "api/apiread.h"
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

// A chat reply as the service writes it, for the messages in order: "text"
// by Asha, "writer:text" by that writer; a message "?" comes with a writer's
// kind that cannot be read.
QByteArray chatReply(const QStringList& messages)
{
    QJsonArray chat;
    for (const QString& m : messages) {
        const qsizetype colon = m.indexOf(':');
        chat.append(QJsonObject{{"user_name", colon < 0 ? QStringLiteral("asha verma") : m.left(colon)},
                                {"video_id", 7},
                                {"user_type", m == "?" ? QJsonValue("two") : QJsonValue(2)},
                                {"message", m.mid(colon + 1)},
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

// Shows a reply body read whole, as the request layer reads it without the
// chat on screen to read it against.
void showWhole(LiveChatProvider& chat, const QByteArray& body)
{
    ApiRead<LiveChatMessageRes> read = readApiReply<LiveChatMessageRes>(200, body, &liveChatMessageResFromJson);
    chat.showReply(read.response, nullptr, std::move(read.value));
}

// A role's value as JSON writes it; a class as its record.
QString valueText(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<LiveClassRes>())
        return QString::fromUtf8(QJsonDocument(value.value<LiveClassRes>().toJson()).toJson(QJsonDocument::Compact));
    const QByteArray text = QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(text.mid(1, text.size() - 2));
}

// A model as text: a block a row, a line a role (in the order of the roles).
QString modelText(const QAbstractItemModel& model)
{
    const QHash<int, QByteArray> names = model.roleNames();
    QList<int> roles = names.keys();
    std::sort(roles.begin(), roles.end());
    QString out;
    for (int row = 0; row < model.rowCount(); ++row) {
        out += QStringLiteral("row %1\n").arg(row);
        for (int role : roles)
            out += "  " + QString::fromUtf8(names.value(role)) + ": " + valueText(model.data(model.index(row, 0), role))
                + "\n";
    }
    return out;
}

// Compares the text with the snapshot file, line by line; with
// QOR_UPDATE_SNAPSHOTS=1 writes the file instead.
void compareSnapshot(const QString& path, const QString& text)
{
    QFile file(path);
    if (qEnvironmentVariableIntValue("QOR_UPDATE_SNAPSHOTS") == 1) {
        QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
        file.write(text.toUtf8());
        qInfo("wrote %s", qPrintable(path));
        return;
    }
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path + " (QOR_UPDATE_SNAPSHOTS=1 writes it)"));
    const QStringList want = QString::fromUtf8(file.readAll()).split('\n');
    const QStringList got = text.split('\n');
    for (qsizetype line = 0; line < std::min(want.size(), got.size()); ++line)
        QVERIFY2(got.at(line) == want.at(line),
                 qPrintable(QStringLiteral("%1:%2: \"%3\", snapshot \"%4\"")
                                .arg(path)
                                .arg(line + 1)
                                .arg(got.at(line), want.at(line))));
    QCOMPARE(got.size(), want.size());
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

    // What each kind loads, and whether its classes open a player.
    void eachKind_data()
    {
        QTest::addColumn<int>("classType");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("opensPlayer");
        QTest::newRow("live") << int(ClassType::live) << "Live" << true;
        QTest::newRow("upcoming") << int(ClassType::upcoming) << "Upcoming" << false;
        QTest::newRow("completed") << int(ClassType::completed) << "Completed" << true;
    }
    void eachKind()
    {
        QFETCH(int, classType);
        QFETCH(QString, status);
        QFETCH(bool, opensPlayer);
        QCOMPARE(LiveClassesProvider::statusText(classType), status);
        QCOMPARE(LiveClassesProvider::opensPlayer(classType), opensPlayer);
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

    // A reply read whole (the walker above found nothing it repeats) is
    // matched with the rows on screen by its messages, which have no id: two
    // are the same when every field is. The rows it repeats stay as they are,
    // even those it no longer holds, and its new messages are added at the
    // end; a reply that does not take up where the rows end is redrawn in
    // place.
    void aReplyReadWholeAddsWhatIsNew_data()
    {
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("reply");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("inserted"); // rows
        QTest::addColumn<int>("changed");
        QTest::addColumn<int>("removed");
        using L = QStringList;
        QTest::newRow("one new") << L{"a", "b", "c"} << L{"b", "c", "d"} << L{"a", "b", "c", "d"} << 1 << 0 << 0;
        QTest::newRow("none new") << L{"a", "b", "c"} << L{"b", "c"} << L{"a", "b", "c"} << 0 << 0 << 0;
        QTest::newRow("the same") << L{"a", "b"} << L{"a", "b"} << L{"a", "b"} << 0 << 0 << 0;
        QTest::newRow("first load") << L{} << L{"a", "b"} << L{"a", "b"} << 2 << 0 << 0;
        QTest::newRow("said again") << L{"ok", "ok"} << L{"ok", "ok", "ok"} << L{"ok", "ok", "ok"} << 1 << 0 << 0;
        QTest::newRow("a run inside") << L{"a", "x", "x"} << L{"x", "x", "x", "b"} << L{"a", "x", "x", "x", "b"} << 2
                                      << 0 << 0;
        // Nothing the reply starts with ends the screen.
        QTest::newRow("all new") << L{"a", "b"} << L{"c", "d"} << L{"c", "d"} << 0 << 2 << 0;
        QTest::newRow("another writer") << L{"a", "b"} << L{"rohan das:b", "c"} << L{"b", "c"} << 0 << 2 << 0;
        QTest::newRow("changed on the service") << L{"a", "b", "c"} << L{"b", "c!"} << L{"b", "c!"} << 0 << 2 << 1;
        QTest::newRow("a run that breaks")
            << L{"x", "x", "x", "y"} << L{"x", "x", "x", "x"} << L{"x", "x", "x", "x"} << 0 << 1 << 0;
        QTest::newRow("emptied") << L{"a", "b"} << L{} << L{} << 0 << 0 << 2;
    }
    void aReplyReadWholeAddsWhatIsNew()
    {
        QFETCH(QStringList, shown);
        QFETCH(QStringList, reply);
        QFETCH(QStringList, after);
        QFETCH(int, inserted);
        QFETCH(int, changed);
        QFETCH(int, removed);
        TimerService timer(std::chrono::hours(1));
        LiveChatProvider chat(session(), &timer);
        QAbstractItemModelTester tester(chat.messages());
        showWhole(chat, chatReply(shown));
        QCOMPARE(messagesOf(chat), shown);
        QSignalSpy resets(chat.messages(), &QAbstractItemModel::modelReset);
        int rowsIn = 0, rowsChanged = 0, rowsOut = 0;
        connect(chat.messages(), &QAbstractItemModel::rowsInserted, this,
                [&rowsIn](const QModelIndex&, int first, int last) { rowsIn += last - first + 1; });
        connect(chat.messages(), &QAbstractItemModel::rowsRemoved, this,
                [&rowsOut](const QModelIndex&, int first, int last) { rowsOut += last - first + 1; });
        connect(chat.messages(), &QAbstractItemModel::dataChanged, this,
                [&rowsChanged](const QModelIndex& from, const QModelIndex& to) {
                    rowsChanged += to.row() - from.row() + 1;
                });
        showWhole(chat, chatReply(reply));
        QCOMPARE(messagesOf(chat), after);
        QCOMPARE(rowsIn, inserted);
        QCOMPARE(rowsChanged, changed);
        QCOMPARE(rowsOut, removed);
        QCOMPARE(resets.size(), 0);
        QVERIFY(chat.hasChat());
        QCOMPARE(chat.chatError(), QString());
        disconnect(chat.messages(), nullptr, this, nullptr);
    }

    // Read whole too, the rows on screen stay up to the most the chat keeps.
    void aReplyReadWholeKeepsTheMost()
    {
        TimerService timer(std::chrono::hours(1));
        LiveChatProvider chat(session(), &timer);
        QStringList many;
        for (qsizetype i = 0; i <= LiveChatProvider::kKeptMessages + 1; ++i)
            many << QString::number(i);
        showWhole(chat, chatReply(many.mid(0, LiveChatProvider::kKeptMessages)));
        QCOMPARE(chat.messages()->rowCount(), LiveChatProvider::kKeptMessages);
        // The service's newest thousand: every row stays but the oldest two.
        showWhole(chat, chatReply(many.mid(many.size() - 1000)));
        QCOMPARE(messagesOf(chat), many.mid(2));
    }

    // Real replies of the service make these models, every row and role
    // (tests/data/liverecords), read as the holders read them.
    void modelsOfRealReplies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("live") << "classes-live";
        QTest::newRow("upcoming") << "classes-upcoming";
        QTest::newRow("completed") << "classes-completed";
        QTest::newRow("chat") << "chat";
    }
    void modelsOfRealReplies()
    {
        QFETCH(QString, name);
        const QString base = qEnvironmentVariable("QOR_TEST_DATA") + "/liverecords/" + name;
        QFile file(base + ".json");
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        CannedServer server(200, file.readAll());
        configure(server.baseUrl(), "key");
        QString text;
        if (name == "chat") {
            TimerService timer(std::chrono::hours(1));
            LiveChatProvider chat(session(), &timer);
            QAbstractItemModelTester tester(chat.messages());
            QVERIFY(wait(chat.getAllChatTask(chat.chatLoadForm(29), false)));
            QVERIFY(chat.hasChat());
            text = modelText(*chat.messages());
        } else {
            LiveClassesProvider classes(session());
            QAbstractItemModelTester tester(classes.liveClasses());
            QVERIFY(wait(classes.getCourseDetailsTask("Live")));
            QCOMPARE(classes.pageState(), PageState::content);
            text = modelText(*classes.liveClasses());
        }
        compareSnapshot(base + ".model.txt", text);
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

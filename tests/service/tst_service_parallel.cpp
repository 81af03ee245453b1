// Requests that only read run side by side, each statement on a database connection of its own,
// while others write through the one writer: sign-ins, chat messages, doubts with a picture
// stored in the transaction of their row, and the class chatter on a thread of its own. Every
// reply must be a whole envelope that agrees with what was committed before the request was
// sent, and no write may be refused for a busy database.
#include "servicetest.h"

#include <QtTest>

#include <atomic>
#include <functional>
#include <latch>
#include <mutex>
#include <thread>

using namespace servicetest;

namespace {

constexpr int readerThreads = 4;
constexpr int readsAtLeast = 60; // per reader, and until every writer is done
constexpr int chatMessages = 60;
constexpr int doubts = 20;
constexpr int signIns = 6;
constexpr int submitters = 6;

const QString chatPrefix = QStringLiteral("parallel chat ");
const QString doubtPrefix = QStringLiteral("parallel doubt ");

// The numbers of the entries of `list` whose `key` starts with `prefix`, in list order.
QList<int> numbered(const QJsonArray& list, const char* key, const QString& prefix)
{
    QList<int> numbers;
    for (const QJsonValue& entry : list) {
        const QString text = entry[QLatin1String(key)].toString();
        if (text.startsWith(prefix))
            numbers.append(text.mid(prefix.size()).toInt());
    }
    return numbers;
}

// A real as the client writes it: at least one decimal.
std::string real(double value)
{
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith('0') && !text.endsWith(".0"))
        text.chop(1);
    return text.toStdString();
}

// The client's submission of a live objective test with every question left unanswered.
Fields unanswered(const QJsonObject& test)
{
    Fields form;
    const QJsonArray questions = test["question_set"].toArray();
    for (int i = 0; i < questions.size(); ++i) {
        const std::string prefix = "data_set[" + std::to_string(i) + "]";
        form.push_back(field(prefix + "[objective_test_id]", std::to_string(test["exam_id"].toInt())));
        form.push_back(field(prefix + "[course_id]", std::to_string(test["course_id"].toInt())));
        form.push_back(field(prefix + "[question_bank_id]", std::to_string(questions[i]["question_bank_id"].toInt())));
        form.push_back(field(prefix + "[question_bank_option_id]", ""));
        form.push_back(field(prefix + "[answer_id]", ""));
        form.push_back(field(prefix + "[negative_weightage]", real(test["negative_weightage"].toDouble())));
        form.push_back(field(prefix + "[mark_per_question]", real(test["mark_per_question"].toDouble())));
    }
    return form;
}

bool isEnvelope(const Response& reply)
{
    return reply.http == 200 && reply.json.value(QStringLiteral("status")).isBool()
        && reply.json.value(QStringLiteral("message")).isString() && reply.json.contains(QStringLiteral("data"));
}

} // namespace

class ServiceParallelTest : public QObject
{
    Q_OBJECT

    QorService service{{"--seed", "demo", "--login-limit", "1000", "--class-chatter", "1"}};
    std::string token, video, subject;
    std::string coursesBody; // what /user-courses answers the student, read before the load

    std::mutex problemsMutex;
    QStringList problems;

    void problem(const QString& text)
    {
        std::lock_guard lock(problemsMutex);
        if (problems.size() < 20)
            problems.append(text);
    }

    Response call(Api& api, const std::string& path, Fields fields, const std::string& as = {})
    {
        fields.insert(fields.begin(), field("token", as.empty() ? token : as));
        return api.post(path, fields);
    }

    // Checks one read of each kind; `chatSeen` and `doubtsSeen` are what this reader saw last
    // time, `chatSent` and `doubtsAdded` what had been committed before the request went out.
    void readOnce(Api& api, int round, int& chatSeen, int& doubtsSeen, int chatSent, int doubtsAdded)
    {
        switch (round % 3) {
        case 0: {
            const Response reply = call(api, "/user-courses", {field("payment_mode", "")});
            if (reply.body != coursesBody)
                problem(QStringLiteral("/user-courses answered %1 %2")
                            .arg(reply.http)
                            .arg(QString::fromStdString(reply.body)));
            return;
        }
        case 1: {
            const Response reply = call(api, "/get-all-chat", {field("video_id", video)});
            const QList<int> ours = numbered(reply.object()[QLatin1String("chat")].toArray(), "message", chatPrefix);
            if (!isEnvelope(reply) || !reply.status())
                return problem(QStringLiteral("/get-all-chat answered %1 %2").arg(reply.http).arg(reply.message()));
            // Committed one after the other, so seen as a run from the first, in order.
            for (int i = 0; i < ours.size(); ++i) {
                if (ours[i] != i)
                    return problem(QStringLiteral("chat messages out of order or missing: %1").arg(ours.size()));
            }
            if (ours.size() < chatSent || ours.size() < chatSeen)
                problem(QStringLiteral("a chat read saw %1 messages after %2 were sent and %3 seen")
                            .arg(ours.size())
                            .arg(chatSent)
                            .arg(chatSeen));
            chatSeen = int(ours.size());
            return;
        }
        default: {
            const Response reply = call(api, "/doubts-list", {field("type", "my")});
            if (!isEnvelope(reply) || !reply.status())
                return problem(QStringLiteral("/doubts-list answered %1 %2").arg(reply.http).arg(reply.message()));
            const QJsonArray list = reply.list();
            const QList<int> ours = numbered(list, "message", doubtPrefix);
            for (int i = 0; i < ours.size(); ++i) {
                if (ours[i] != i)
                    return problem(QStringLiteral("doubts out of order or missing: %1").arg(ours.size()));
            }
            if (ours.size() < doubtsAdded || ours.size() < doubtsSeen)
                problem(QStringLiteral("a doubts read saw %1 after %2 were added and %3 seen")
                            .arg(ours.size())
                            .arg(doubtsAdded)
                            .arg(doubtsSeen));
            doubtsSeen = int(ours.size());
            // A row that can be read names a file that is there.
            if (!ours.isEmpty()) {
                const QString picture = list.last()[QLatin1String("doubt_image")].toString();
                const auto stored = api.fetch(picture);
                if (!stored || stored->status != 200 || stored->body != pngBytes())
                    problem(QStringLiteral("the picture of a listed doubt is not there: %1").arg(picture));
            }
            return;
        }
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        Api api(service);
        token = api.login(student, studentPassword);
        QVERIFY(!token.empty());
        const QJsonObject live = call(api, "/user-live-courses", {field("status", "Live")}).list().first().toObject();
        video = std::to_string(live["video_id"].toInt());
        subject = std::to_string(live["subject_id"].toInt());
        const Response courses = call(api, "/user-courses", {field("payment_mode", "")});
        QVERIFY(courses.status() && courses.list().size() == 3);
        coursesBody = courses.body;
    }

    void readsBesideWrites()
    {
        std::atomic<int> chatSent{0}, doubtsAdded{0}, writersLeft{3};
        std::vector<std::thread> threads;
        auto writer = [&](std::function<void(Api&)> work) {
            threads.emplace_back([&, work] {
                Api api(service);
                work(api);
                --writersLeft;
            });
        };
        writer([&](Api& api) {
            for (int i = 0; i < chatMessages; ++i) {
                const Response reply = call(api, "/send-comment",
                                            {field("message", (chatPrefix + QString::number(i)).toStdString()),
                                             field("video_id", video), field("subject_id", subject)});
                if (!reply.status())
                    return problem(QStringLiteral("chat message %1: %2").arg(i).arg(reply.message()));
                chatSent = i + 1;
            }
        });
        writer([&](Api& api) {
            for (int i = 0; i < doubts; ++i) {
                const Response reply = call(
                    api, "/add-doubt",
                    {field("message", (doubtPrefix + QString::number(i)).toStdString()), field("subject_id", "2"),
                     field("topic_id", ""), file("doubt_image", pngBytes(), "board.png", "image/png"),
                     field("doubt_audio", ""), field("doubt_pdf", ""), field("doubt_video", "")});
                if (!reply.status())
                    return problem(QStringLiteral("doubt %1: %2").arg(i).arg(reply.message()));
                doubtsAdded = i + 1;
            }
        });
        // Each sign-in's token works at once, on another connection.
        writer([&](Api& api) {
            for (int i = 0; i < signIns; ++i) {
                const std::string issued = api.login(classmate, studentPassword);
                Api elsewhere(service);
                const Response reply = call(elsewhere, "/user-courses", {field("payment_mode", "")}, issued);
                if (issued.empty() || !reply.status())
                    return problem(QStringLiteral("sign-in %1: %2").arg(i).arg(reply.message()));
            }
        });
        for (int r = 0; r < readerThreads; ++r) {
            threads.emplace_back([&, r] {
                Api api(service);
                int chatSeen = 0, doubtsSeen = 0;
                for (int round = r; round < r + readsAtLeast || writersLeft > 0; ++round) {
                    // Read before the request goes out: all of that is committed by then.
                    const int sent = chatSent, added = doubtsAdded;
                    readOnce(api, round, chatSeen, doubtsSeen, sent, added);
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QCOMPARE(chatSent.load(), chatMessages);
        QCOMPARE(doubtsAdded.load(), doubts);

        Api api(service);
        const Response chat = call(api, "/get-all-chat", {field("video_id", video)});
        QCOMPARE(numbered(chat.object()["chat"].toArray(), "message", chatPrefix).size(), chatMessages);
        QCOMPARE(numbered(call(api, "/doubts-list", {field("type", "my")}).list(), "message", doubtPrefix).size(),
                 doubts);
        const QString log = service.log();
        QVERIFY2(!log.contains(QLatin1String(" failed: ")) && !log.contains(QLatin1String("locked"))
                     && !log.contains(QLatin1String("busy")),
                 qPrintable(log.right(2000)));
    }

    // The check that a test was not submitted yet and the submission are one step of the
    // writer: of submissions sent at once, one is taken and the others are told so.
    void simultaneousSubmissionsCountOnce()
    {
        Api api(service);
        QJsonObject test;
        for (const QJsonValue& live : call(api, "/exam-list", {field("type", "live")}).list()) {
            if (live["exam_name"].toString() == QLatin1String("Electric Circuits Practice"))
                test = live.toObject();
        }
        QCOMPARE(test["already_submitted"].toInt(), 0);
        const Fields form = unanswered(test);
        std::latch start(submitters);
        std::vector<Response> replies(submitters);
        std::vector<std::thread> threads;
        for (int i = 0; i < submitters; ++i) {
            threads.emplace_back([&, i] {
                Api own(service);
                start.arrive_and_wait();
                replies[size_t(i)] = call(own, "/objective-question-submit", form);
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        int taken = 0;
        for (const Response& reply : replies) {
            if (reply.status())
                ++taken;
            else
                QCOMPARE(reply.message(), QStringLiteral("You have already submitted this test."));
        }
        QCOMPARE(taken, 1);
        for (const QJsonValue& live : call(api, "/exam-list", {field("type", "live")}).list()) {
            if (live["exam_id"] == test["exam_id"])
                QCOMPARE(live["already_submitted"].toInt(), 1);
        }
    }
};

QTEST_GUILESS_MAIN(ServiceParallelTest)
#include "tst_service_parallel.moc"

// The pace of sign-ins: wrong ones slow the next sign-ins of their number, without ever
// locking the right password out and without a worker waiting for any of them; unknown numbers
// take as long to refuse as known ones; the table of numbers stays small.
#include "rawsocket.h"
#include "servicetest.h"

#include <QtTest>

#include <algorithm>
#include <atomic>
#include <thread>

using namespace servicetest;

namespace {

using Clock = std::chrono::steady_clock;

const QString invalid = QStringLiteral("Invalid mobile number or password.");

// The pace with "--login-limit 1/600": the first sign-in of a number is answered at once;
// each one after waits for its turn, 1 s after the one before, then 2, 4 and 5 s.
const qint64 turnsAfterFirstMs[] = {0, 1000, 3000, 7000, 12000, 17000, 22000};

std::string loginRequest(const std::string& mobile, const std::string& password)
{
    const std::string body = "mobile=" + mobile + "&password=" + password + "&device_id=";
    return "POST /backend/api/v1/login HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: "
        + QorService::defaultClientKey().toStdString()
        + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size())
        + "\r\n\r\n" + body;
}

QString messageOf(const std::string& reply)
{
    const size_t body = reply.find("\r\n\r\n");
    if (body == std::string::npos)
        return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(reply.substr(body + 4)))
        .object()
        .value("message")
        .toString();
}

// A sign-in on its own connection; answers how many ms after `since` its reply had arrived.
qint64 signIn(const QorService& service, const std::string& mobile, const std::string& password,
              Clock::time_point since, Response* response)
{
    Api api(service);
    response->json = {};
    *response = api.post("/login", {field("mobile", mobile), field("password", password), field("device_id", "")});
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

} // namespace

class ServiceSignInsTest : public QObject
{
    Q_OBJECT

    QorService service{{"--seed", "demo", "--login-limit", "1/600"}};

private slots:
    void initTestCase()
    {
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        allowManyFiles();
    }

    // One after another: the n-th answer cannot come before the turns of those before it.
    void wrongSignInsSlowTheNextOnes()
    {
        const Clock::time_point start = Clock::now();
        for (qint64 due : {turnsAfterFirstMs[0], turnsAfterFirstMs[1], turnsAfterFirstMs[2], turnsAfterFirstMs[3],
                           turnsAfterFirstMs[4]}) {
            Response reply;
            const qint64 at = signIn(service, teacher, "guess", start, &reply);
            QCOMPARE(reply.http, 200);
            QCOMPARE(reply.message(), invalid);
            QVERIFY2(at >= due, qPrintable(QStringLiteral("answered after %1 ms, due at %2 ms").arg(at).arg(due)));
        }
        // However many went before, the right password is not locked out: it gets its turn.
        Response reply;
        const qint64 at = signIn(service, teacher, teacherPassword, start, &reply);
        QVERIFY2(reply.status(), qPrintable(reply.message()));
        QVERIFY(at >= 17000);
        qInfo("the right password after five wrong ones: answered %lld ms after the first", at);
    }

    // Side by side: answered one turn after another, however many come at once.
    void signInsSentTogetherTakeTurns()
    {
        const Clock::time_point start = Clock::now();
        std::vector<std::thread> senders;
        std::vector<qint64> times(5);
        std::vector<Response> replies(times.size());
        for (size_t i = 0; i < times.size(); ++i)
            senders.emplace_back([&, i] { times[i] = signIn(service, classmate, "guess", start, &replies[i]); });
        for (std::thread& sender : senders)
            sender.join();
        for (const Response& reply : replies)
            QCOMPARE(reply.message(), invalid);
        std::sort(times.begin(), times.end());
        for (size_t i = 0; i < times.size(); ++i) {
            QVERIFY2(times[i] >= turnsAfterFirstMs[i],
                     qPrintable(QStringLiteral("answer %1 after %2 ms").arg(i).arg(times[i])));
        }
    }

    void theRightPasswordGetsInWhileWrongOnesKeepComing()
    {
        // Two attackers keep a wrong sign-in of the number in line at all times.
        std::atomic<bool> stop{false};
        std::atomic<int> attempts{0}, accepted{0};
        std::vector<std::thread> attackers;
        for (int i = 0; i < 2; ++i) {
            attackers.emplace_back([&] {
                Api api(service);
                while (!stop) {
                    const Response reply = api.post(
                        "/login", {field("mobile", staff), field("password", "guess"), field("device_id", "")});
                    accepted += reply.status();
                    ++attempts;
                }
            });
        }
        QTRY_VERIFY_WITH_TIMEOUT(attempts >= 4, 60000); // the turns are four seconds apart by now
        const Clock::time_point start = Clock::now();
        Response reply;
        const qint64 at = signIn(service, staff, staffPassword, start, &reply);
        stop = true;
        for (std::thread& attacker : attackers)
            attacker.join();
        QVERIFY2(reply.status(), qPrintable(reply.message()));
        QCOMPARE(accepted.load(), 0);
        qInfo("signed in %lld ms after asking, while %d wrong sign-ins came before and beside it", at, attempts.load());
    }

    // A turn too far off to wait for is not waited for: such a sign-in is told at once when to
    // come back, and nothing is counted for it.
    void turnsTooFarOffAreRefusedAtOnce()
    {
        const std::string mobile = "9100000001";
        std::vector<std::unique_ptr<RawConnection>> connections;
        for (int i = 0; i < 20; ++i) {
            connections.push_back(std::make_unique<RawConnection>(service));
            QVERIFY(connections.back()->send(loginRequest(mobile, "guess")));
        }
        int refused = 0, waited = 0;
        for (auto& connection : connections) {
            const QString message = messageOf(connection->readReply(40000));
            if (message == invalid) {
                ++waited;
                continue;
            }
            QVERIFY2(QRegularExpression("^Too many attempts\\. Please try again in \\d+ seconds?\\.$")
                         .match(message)
                         .hasMatch(),
                     qPrintable(message));
            ++refused;
        }
        // Seven turns fit into the 25 s the service waits at most; the rest are sent away.
        QVERIFY2(waited <= 7 && refused >= 13,
                 qPrintable(QStringLiteral("%1 waited, %2 refused").arg(waited).arg(refused)));
    }

    // The answers wait for their turns in the connection loop, not in a worker each.
    void answersWaitWithoutWorkers()
    {
        // A service of its own, without the threads earlier tests left waiting for work.
        QorService fresh({"--login-limit", "1/600"});
        QVERIFY2(fresh.isRunning(), qPrintable(fresh.error()));
        const qint64 pid = pidOf(fresh);
        QVERIFY(pid > 0);
        std::vector<std::unique_ptr<RawConnection>> connections;
        for (int number = 0; number < 5; ++number) {
            for (int i = 0; i < 7; ++i) {
                connections.push_back(std::make_unique<RawConnection>(fresh));
                QVERIFY(connections.back()->send(loginRequest("92000000" + std::to_string(10 + number), "guess")));
                QThread::msleep(30);
            }
        }
        QThread::msleep(300); // the last ones have been checked
        int waiting = 0;
        for (auto& connection : connections)
            waiting += connection->pending() == 0;
        const qint64 threads = processStatus(pid, "Threads");
        qInfo("%d answers waiting for their turn, the service has %lld threads", waiting, threads);
        QVERIFY(waiting >= 15);
        QVERIFY2(threads < waiting, qPrintable(QString::number(threads)));
        for (auto& connection : connections)
            QCOMPARE(messageOf(connection->readReply(40000)), invalid);
    }

    // The work of a refusal is the same for a number that exists as for one that does not.
    void unknownNumbersTakeAsLongToRefuse()
    {
        QList<qint64> known, unknown;
        Api api(service);
        for (int i = 0; i < 9; ++i) {
            // A number's first sign-in is answered at once, so only the service's work is timed.
            for (const bool exists : {true, false}) {
                const std::string mobile = exists ? "9876543214" : "93000000" + std::to_string(10 + i);
                QElapsedTimer timer;
                timer.start();
                const Response reply
                    = api.post("/login", {field("mobile", mobile), field("password", "guess"), field("device_id", "")});
                (exists ? known : unknown) << timer.nsecsElapsed() / 1000;
                QCOMPARE(reply.message(), invalid);
            }
            // Signing in forgives the known number's wrong one, so its next is answered at once too.
            QVERIFY(
                api.post("/login",
                         {field("mobile", "9876543214"), field("password", studentPassword), field("device_id", "")})
                    .status());
        }
        std::sort(known.begin(), known.end());
        std::sort(unknown.begin(), unknown.end());
        const qint64 knownMedian = known[known.size() / 2], unknownMedian = unknown[unknown.size() / 2];
        qInfo("refusing a known number took %lld us (median of 9), an unknown one %lld us", knownMedian, unknownMedian);
        // Without a stand-in hash an unknown number is refused in a hundredth of the time.
        QVERIFY2(unknownMedian * 3 > knownMedian && knownMedian * 3 > unknownMedian,
                 qPrintable(QStringLiteral("%1 us against %2 us").arg(knownMedian).arg(unknownMedian)));
    }

    // Every number tried is remembered for a while, but not without end: the table keeps a
    // bounded number of them.
    void attemptTableStaysSmall()
    {
        QorService fresh({"--otp-limit", "1000/900"});
        QVERIFY2(fresh.isRunning(), qPrintable(fresh.error()));
        const qint64 pid = pidOf(fresh);
        QVERIFY(pid > 0);
        const qint64 before = processStatus(pid, "VmRSS");
        constexpr int numbers = 100000, senders = 8, batch = 100;
        std::atomic<int> answered{0};
        std::vector<std::thread> threads;
        for (int s = 0; s < senders; ++s) {
            threads.emplace_back([&, s] {
                for (int first = s * batch; first < numbers; first += senders * batch) {
                    // A hundred requests at once on a connection, read back after.
                    RawConnection connection(fresh);
                    std::string requests;
                    for (int i = first; i < first + batch; ++i) {
                        const std::string body = "mobile=8" + QString::number(i).rightJustified(9, '0').toStdString();
                        requests
                            += "POST /backend/api/v1/reset-password-otp HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: "
                            + fresh.clientKey().toStdString()
                            + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                            + std::to_string(body.size()) + "\r\n\r\n" + body;
                    }
                    if (!connection.send(requests))
                        return;
                    std::string replies;
                    int count = 0;
                    while (count < batch) {
                        const std::string more = connection.readUntil("\"status\":false}", 30000);
                        if (more.empty())
                            return;
                        replies += more;
                        count = 0;
                        for (size_t at = replies.find("not registered"); at != std::string::npos;
                             at = replies.find("not registered", at + 1))
                            ++count;
                    }
                    answered += count;
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        const qint64 after = processStatus(pid, "VmRSS");
        qInfo("%d numbers asked for codes: resident memory %lld kB before, %lld kB after (+%lld kB)", answered.load(),
              before, after, after - before);
        QCOMPARE(answered.load(), numbers);
        // Kept whole, a hundred thousand numbers took about 100 MB.
        QVERIFY2(after - before < 32 * 1024, qPrintable(QStringLiteral("+%1 kB").arg(after - before)));
    }
};

QTEST_GUILESS_MAIN(ServiceSignInsTest)
#include "tst_service_signins.moc"

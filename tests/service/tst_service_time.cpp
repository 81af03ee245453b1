// The service's own clock (--clock-offset) as every reply's Date header, the test lists and the
// SNTP time service show it; the time service measured with the client's own SNTP client.
#include "platform/networktime.h"
#include "servicetest.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHostAddress>
#include <QLocale>
#include <QUdpSocket>
#include <QtEndian>
#include <QtTest>

using namespace servicetest;

namespace {

// These tests read the clock of running services in three ways and compare it with the machine's
// own clock shifted by the configured offset. One service runs an hour ahead and one an hour
// behind, and both are shared by all the tests. HTTP replies are bracketed between two readings of
// the local clock, while the SNTP checks use either hand-built 48-byte packets sent over UDP or
// the client's query coroutine. The packet helpers build requests and fetch single replies, so the
// tests can check individual bytes. The constant is in seconds, so millisecond checks multiply it
// by 1000.
constexpr qint64 hour = 3600;

// One datagram to the time service and the first one back within `timeoutMs` (empty: none).
QByteArray exchange(const QString& timeServer, const QByteArray& packet, int timeoutMs = 2000)
{
    // The address must be one that parseServer accepts, since the result is used without a check
    // here.
    const auto server = networktime::parseServer(timeServer);
    QUdpSocket socket;
    socket.connectToHost(server->host, server->port);
    if (!socket.waitForConnected(1000) || socket.write(packet) != packet.size())
        return {};
    // A reply may already be queued by now, and waiting for the next readyRead could then run into
    // the timeout, so the queue is looked at first.
    if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(timeoutMs))
        return {};
    QByteArray reply(int(socket.pendingDatagramSize()), Qt::Uninitialized);
    socket.readDatagram(reply.data(), reply.size());
    return reply;
}

// A client request (mode 3) of the given version whose transmit time is `transmitMs`.
QByteArray clientRequest(int version, qint64 transmitMs, int poll = 6)
{
    // All 48 bytes start as zero, so only the fields set below differ from an empty header. The
    // first byte holds the version above the three mode bits: version 4 gives (4 << 3) | 3 = 35,
    // version 3 gives 27. The transmit time fills the last eight bytes, 40 to 47.
    QByteArray packet(48, '\0');
    packet[0] = char((version << 3) | 3);
    packet[2] = char(poll);
    packet.replace(40, 8, networktime::sntp::msToStamp(transmitMs));
    return packet;
}

// Parses a Date header with the C locale, so the English day and month names are understood
// whatever the machine's language. Parsing yields local time; changing only the time spec keeps
// the digits and moves the instant they stand for.
QDateTime httpDate(const std::string& text)
{
    QDateTime date
        = QLocale::c().toDateTime(QString::fromStdString(text), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    date.setTimeSpec(Qt::UTC); // the same wall time, read as GMT
    return date;
}

} // namespace

// Both services start when the test object is constructed and live until it is destroyed, so the
// tests must not leave either in a state another would trip over. Only the one ahead is seeded
// with the demo, so tests that sign in have to use it.
class ServiceTimeTest : public QObject
{
    Q_OBJECT

    QorService ahead{{"--seed", "demo", "--clock-offset", "3600"}};
    QorService behind{{"--clock-offset", "-3600"}};

    // Picks the service by the sign of the offset in a data row: 1 gives the one ahead, -1 the one
    // behind. Zero would also give the one behind, so rows should use only those two values.
    QorService& service(int offsetHours) { return offsetHours > 0 ? ahead : behind; }

private slots:
    // A failure here makes Qt Test skip the remaining tests, so they can rely on both services
    // running.
    void initTestCase()
    {
        QVERIFY2(ahead.isRunning(), qPrintable(ahead.error()));
        QVERIFY2(behind.isRunning(), qPrintable(behind.error()));
        QVERIFY(QRegularExpression("^127\\.0\\.0\\.1:\\d+$").match(ahead.timeServer()).hasMatch());
    }

    // The rows cover replies of different origin, a handled API call, the health check, a missing
    // file and a refused key, because the header has to be right on errors as well as on
    // successes.
    void dateHeaderFollowsTheServiceClock_data()
    {
        QTest::addColumn<int>("hours");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("http");
        QTest::newRow("ahead, API") << 1 << "POST"
                                    << "/backend/api/v1/info-page" << 200;
        QTest::newRow("ahead, health") << 1 << "GET"
                                       << "/health" << 200;
        QTest::newRow("ahead, unknown file") << 1 << "GET"
                                             << "/files/none.png" << 404;
        QTest::newRow("ahead, no client key") << 1 << "POST"
                                              << "/backend/api/v1/banners" << 401;
        QTest::newRow("behind, API") << -1 << "POST"
                                     << "/backend/api/v1/info-page" << 200;
    }
    void dateHeaderFollowsTheServiceClock()
    {
        QFETCH(int, hours);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(int, http);
        Api api(service(hours));
        httplib::Headers headers;
        // Only the info-page call carries the client key. The banners row goes without it on
        // purpose, which is what brings its 401.
        if (path.endsWith("info-page"))
            headers.emplace("Authorization", service(hours).clientKey().toStdString());
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        const auto reply = method == "GET"
            ? api.client().Get(path.toStdString(), headers)
            : api.client().Post(path.toStdString(), headers, Fields{field("slug", "about-us")});
        const qint64 after = QDateTime::currentSecsSinceEpoch();
        QVERIFY(reply);
        QCOMPARE(reply->status, http);
        // A second Date header would fail here even if the first one were right.
        QCOMPARE(reply->get_header_value_count("Date"), size_t(1));
        const std::string text = reply->get_header_value("Date");
        QVERIFY2(QRegularExpression("^(Mon|Tue|Wed|Thu|Fri|Sat|Sun), \\d\\d (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|"
                                    "Nov|Dec) \\d{4} \\d\\d:\\d\\d:\\d\\d GMT$")
                     .match(QString::fromStdString(text))
                     .hasMatch(),
                 text.c_str());
        const qint64 date = httpDate(text).toSecsSinceEpoch();
        // The header has whole seconds, as do both bounds. With before = 10000 and after = 10001,
        // the service ahead must answer 13600 or 13601, and the one behind 6400 or 6401.
        QVERIFY2(date >= before + hours * hour && date <= after + hours * hour, text.c_str());
    }

    void testTimesFollowTheServiceClock()
    {
        // The demo is laid out around the whole hour of the service's clock when it was seeded.
        const qint64 anchorLatest = (QDateTime::currentSecsSinceEpoch() + hour) / hour * hour;
        // Adding an hour turns local time into the service's time, and the integer division rounds
        // it down to the whole hour: 7300 becomes 10900, then 10800.
        Api api(ahead);
        const std::string token = api.login(student, studentPassword);
        QVERIFY(!token.empty());
        const Response reply = api.post("/exam-list", {field("token", token), field("type", "live")});
        QVERIFY2(reply.status(), qPrintable(reply.message()));
        QJsonObject quiz;
        for (const QJsonValue& test : reply.list()) {
            if (test["exam_name"].toString() == "Mechanics Weekly Quiz")
                quiz = test.toObject();
        }
        QVERIFY(!quiz.isEmpty());
        const qint64 start
            = QDateTime::fromString(quiz["server_start_time"].toString(), Qt::ISODate).toSecsSinceEpoch();
        const qint64 end = QDateTime::fromString(quiz["server_end_time"].toString(), Qt::ISODate).toSecsSinceEpoch();
        // Seeded an hour before the anchor, ending three after; the hour may have turned since.
        QVERIFY2(start == anchorLatest - hour || start == anchorLatest - 2 * hour,
                 qPrintable(quiz["server_start_time"].toString()));
        QCOMPARE(end - start, 4 * hour);
    }

    void clientMeasuresTheClockOffset_data()
    {
        QTest::addColumn<int>("hours");
        QTest::newRow("an hour ahead") << 1;
        QTest::newRow("an hour behind") << -1;
    }
    void clientMeasuresTheClockOffset()
    {
        QFETCH(int, hours);
        const auto server = networktime::parseServer(service(hours).timeServer());
        QVERIFY(server);
        // waitFor runs an event loop until the coroutine has finished, so the test can use its
        // result directly.
        const networktime::Result result = QCoro::waitFor(networktime::query(*server, 3000));
        QVERIFY2(result.ok, qPrintable(result.error));
        // Service and client share one machine clock, so the measured offset should be the
        // configured 3,600,000 ms, positive or negative, with less than 50 ms of error.
        QVERIFY2(qAbs(result.offsetMs - hours * hour * 1000) < 50, qPrintable(QString::number(result.offsetMs)));
    }

    void replyFollowsTheProtocol_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("version 3") << 3;
        QTest::newRow("version 4") << 4;
    }
    void replyFollowsTheProtocol()
    {
        QFETCH(int, version);
        const qint64 sentMs = 1234567890123; // any time: the reply only echoes it
        // The poll value 10 differs from the helper's default of 6, so a reply with a fixed 6
        // would not pass as an echo.
        const QByteArray request = clientRequest(version, sentMs, 10);
        const qint64 before = QDateTime::currentMSecsSinceEpoch() + hour * 1000;
        const QByteArray reply = exchange(ahead.timeServer(), request);
        const qint64 after = QDateTime::currentMSecsSinceEpoch() + hour * 1000;
        // An exchange without a reply returns an empty array, so the size has to be checked before
        // any byte is read.
        QCOMPARE(reply.size(), 48);
        QCOMPARE(int(quint8(reply[0])), (version << 3) | 4); // no leap warning, their version, server mode
        QVERIFY(reply[1] == 1 || reply[1] == 2);             // stratum
        QCOMPARE(int(reply[2]), 10);                         // their poll interval
        QCOMPARE(reply.mid(12, 4), QByteArray("LOCL"));
        QCOMPARE(reply.mid(24, 8), request.mid(40, 8)); // originate: their transmit time
        const qint64 received = networktime::sntp::stampToMs(reply.constData() + 32);
        const qint64 transmitted = networktime::sntp::stampToMs(reply.constData() + 40);
        // Receive time (bytes 32 to 39) and transmit time (40 to 47) must lie in order between the
        // two local readings, which were already shifted by the hour. The extra millisecond at
        // each end leaves room for rounding when stamps are converted.
        QVERIFY2(received >= before - 1 && received <= transmitted && transmitted <= after + 1,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(before).arg(received).arg(transmitted).arg(after)));
    }

    void packetsThatAreNoRequestGetNoReply_data()
    {
        QTest::addColumn<QByteArray>("packet");
        const QByteArray valid = clientRequest(4, 1000);
        // Changes only the first byte of an otherwise valid request, so a missing reply can only
        // be due to the version or mode. Version 4 with mode 1 gives 33.
        auto withFirstByte = [&](int version, int mode) {
            QByteArray packet = valid;
            packet[0] = char((version << 3) | mode);
            return packet;
        };
        // One byte short of the 48-byte header, the closest a packet can come to the full length.
        QTest::newRow("too short") << valid.left(47);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("symmetric active (mode 1)") << withFirstByte(4, 1);
        QTest::newRow("server (mode 4)") << withFirstByte(4, 4);
        QTest::newRow("broadcast (mode 5)") << withFirstByte(4, 5);
        QTest::newRow("version 0") << withFirstByte(0, 3);
    }
    void packetsThatAreNoRequestGetNoReply()
    {
        QFETCH(QByteArray, packet);
        const auto server = networktime::parseServer(ahead.timeServer());
        QUdpSocket socket;
        socket.connectToHost(server->host, server->port);
        QVERIFY(socket.waitForConnected(1000));
        // The service answers in the order packets arrive: had it answered the first, that
        // answer would come before the one to the valid request that follows it.
        const QByteArray valid = clientRequest(4, 987654321);
        QCOMPARE(socket.write(packet), packet.size());
        QCOMPARE(socket.write(valid), valid.size());
        QVERIFY(socket.hasPendingDatagrams() || socket.waitForReadyRead(2000));
        QByteArray reply(int(socket.pendingDatagramSize()), Qt::Uninitialized);
        socket.readDatagram(reply.data(), reply.size());
        QCOMPARE(reply.size(), 48);
        QCOMPARE(reply.mid(24, 8), valid.mid(40, 8));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed while sockets and coroutines
// still have an event loop.
QTEST_GUILESS_MAIN(ServiceTimeTest)
#include "tst_service_time.moc"

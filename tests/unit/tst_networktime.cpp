// The network time client against a small SNTP server in the test: the offset
// it measures, the replies it must ignore, refusals and the time-out.
#include "platform/networktime.h"

#include <QCoroTask>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtEndian>
#include <QtTest>
#include <unistd.h>

namespace {

// Answers each request as a server whose clock runs `shiftMs` ahead of ours,
// after letting `tamper` change the reply (to send wrong ones).
class TestServer
{
public:
    // The handler runs in the test's own thread, so the server answers only while an event loop
    // turns; ask() provides that while it waits. The handler captures this, and its connection
    // ends with m_socket, so it can't outlive the server.
    explicit TestServer(qint64 shiftMs, std::function<void(QByteArray&)> tamper = {})
    {
        // Port 0 lets the system pick a free port, which address() then reports.
        m_socket.bind(QHostAddress::LocalHost, 0);
        QObject::connect(&m_socket, &QUdpSocket::readyRead, [this, shiftMs, tamper] {
            while (m_socket.hasPendingDatagrams()) {
                QByteArray in(int(m_socket.pendingDatagramSize()), Qt::Uninitialized);
                QHostAddress from;
                quint16 port = 0;
                m_socket.readDatagram(in.data(), in.size(), &from, &port);
                // Counted before the silent check, so a request left unanswered still shows in the
                // tests.
                ++requests;
                if (silent)
                    continue;
                const qint64 now = QDateTime::currentMSecsSinceEpoch() + shiftMs;
                QByteArray out(48, '\0');
                out[0] = char(0x24); // version 4, mode 4 (server)
                out[1] = char(2);    // stratum 2
                // The client's transmit stamp (bytes 40 to 47) goes back as the originate stamp
                // (bytes 24 to 31). It is how a client matches a reply to its request, so it must
                // be copied unchanged.
                out.replace(24, 8, in.mid(40, 8));
                // Receive and transmit stamps get the same time, as if the server took no time to
                // answer. With a shift of 3600000 and a 10 ms round trip, the usual SNTP sum gives
                // about ((3600000 + 5) + (3600000 - 5)) / 2 = 3600000.
                out.replace(32, 8, networktime::sntp::msToStamp(now));
                out.replace(40, 8, networktime::sntp::msToStamp(now));
                if (tamper)
                    tamper(out);
                m_socket.writeDatagram(out, from, port);
            }
        });
    }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_socket.localPort()); }

    int requests = 0;
    bool silent = false;

private:
    QUdpSocket m_socket;
};

networktime::Result ask(const QString& address, int timeoutMs = 3000)
{
    // waitFor() runs a local event loop until the query finishes, which also lets a TestServer in
    // this thread reply. The address is dereferenced unchecked, so it must be one that
    // parseServer() accepts.
    return QCoro::waitFor(networktime::query(*networktime::parseServer(address), timeoutMs));
}

} // namespace

// Lets QtTest keep the tampering functions in a data column and fetch them back.
Q_DECLARE_METATYPE(std::function<void(QByteArray&)>)

class NetworkTimeTest : public QObject
{
    Q_OBJECT
private slots:
    void serverAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("name") << "pool.ntp.org" << true << "pool.ntp.org" << 123;
        QTest::newRow("name and port") << "localhost:11123" << true << "localhost" << 11123;
        QTest::newRow("v4 and port") << "127.0.0.1:5" << true << "127.0.0.1" << 5;
        // Several colons without brackets are all part of the address, so the default port 123
        // applies; a port after a v6 address needs the brackets.
        QTest::newRow("bare v6") << "::1" << true << "::1" << 123;
        QTest::newRow("v6 and port") << "[::1]:999" << true << "::1" << 999;
        QTest::newRow("empty") << " " << false << "" << 0;
        QTest::newRow("port zero") << "host:0" << false << "" << 0;
        // 70000 is above 65535 and must be refused, not cut down to 16 bits.
        QTest::newRow("port too big") << "host:70000" << false << "" << 0;
        QTest::newRow("port not a number") << "host:ntp" << false << "" << 0;
        QTest::newRow("unclosed bracket") << "[::1:5" << false << "" << 0;
    }
    void serverAddresses()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const auto server = networktime::parseServer(text);
        QCOMPARE(server.has_value(), valid);
        if (valid) {
            QFETCH(QString, host);
            QFETCH(int, port);
            QCOMPARE(server->host, host);
            QCOMPARE(int(server->port), port);
        }
    }

    void stampsRoundTrip()
    {
        // NTP counts seconds from 1900 in 32 bits. The last value is 2147483652 s after 1970, or
        // 4356472452 s after 1900; less 4294967296 the stamp holds 61505156, which must be read as
        // a time after the wrap and not as one in 1901.
        for (qint64 ms : {qint64(0), qint64(1765843200123), qint64(2147483647000) + 5000 /* after the 2036 wrap */}) {
            const QByteArray stamp = networktime::sntp::msToStamp(ms);
            // One millisecond of slack, since a binary fraction of a second can't hold every
            // millisecond exactly.
            QVERIFY(qAbs(networktime::sntp::stampToMs(stamp.constData()) - ms) <= 1);
        }
    }

    // The offset follows the server's clock, an hour either way.
    void offsetOfTheServersClock_data()
    {
        QTest::addColumn<qint64>("shift");
        QTest::newRow("an hour ahead") << qint64(3600000);
        QTest::newRow("an hour behind") << qint64(-3600000);
        QTest::newRow("same clock") << qint64(0);
    }
    void offsetOfTheServersClock()
    {
        QFETCH(qint64, shift);
        TestServer server(shift);
        const networktime::Result result = ask(server.address());
        QVERIFY2(result.ok, qPrintable(result.error));
        // The 200 ms leave room for a slow machine, yet are far too small to hide a wrong sign or
        // a lost hour.
        QVERIFY2(qAbs(result.offsetMs - shift) < 200, qPrintable(QString::number(result.offsetMs)));
        QCOMPARE(server.requests, 1);
    }

    // Replies that do not answer our request are ignored, so the exchange
    // times out; a refusal ends it at once.
    void wrongAndRefusingReplies_data()
    {
        QTest::addColumn<std::function<void(QByteArray&)>>("tamper");
        QTest::addColumn<QString>("error");
        QTest::newRow("not our request") << std::function<void(QByteArray&)>([](QByteArray& p) {
            // One flipped bit in the originate stamp is enough: it no longer equals what the
            // client sent.
            p[24] = char(p[24] ^ 1);
        }) << "no answer";
        // 0x23 is version 4 with mode 3, a client's packet instead of a server's.
        QTest::newRow("client mode") << std::function<void(QByteArray&)>([](QByteArray& p) { p[0] = char(0x23); })
                                     << "no answer";
        QTest::newRow("too short") << std::function<void(QByteArray&)>([](QByteArray& p) { p.truncate(40); })
                                   << "no answer";
        // Stratum 0 marks a kiss-o'-death packet, by which a server turns the client away.
        QTest::newRow("kiss of death") << std::function<void(QByteArray&)>([](QByteArray& p) { p[1] = char(0); })
                                       << "refused";
        // 0xE4 keeps version 4 and mode 4 but sets both leap bits, the sign that the server's
        // clock is not synchronised.
        QTest::newRow("unsynchronised") << std::function<void(QByteArray&)>([](QByteArray& p) { p[0] = char(0xE4); })
                                        << "not synchronised";
    }
    void wrongAndRefusingReplies()
    {
        QFETCH(std::function<void(QByteArray&)>, tamper);
        QFETCH(QString, error);
        TestServer server(0, tamper);
        const networktime::Result result = ask(server.address(), 500);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(error), qPrintable(result.error));
    }

    void silentServerTimesOut()
    {
        TestServer server(0);
        server.silent = true;
        const networktime::Result result = ask(server.address(), 300);
        QVERIFY(!result.ok);
        QVERIFY(result.error.contains("no answer"));
        QCOMPARE(server.requests, 1); // one exchange: retrying is the caller's choice
    }

    // An independent NTP server: chrony on a loopback port, serving this
    // machine's clock as its own reference, never touching it.
    void againstChrony()
    {
        // With a list of folders given, only these are searched and not PATH, which often lacks
        // the sbin folders for ordinary users.
        const QString chronyd = QStandardPaths::findExecutable("chronyd", {"/usr/sbin", "/usr/bin", "/sbin"});
        if (chronyd.isEmpty())
            QSKIP("chronyd is not installed (scripts/setup-deps installs it)");
        QTemporaryDir dir;
        QUdpSocket probe; // a free port: taken, noted and given back
        QVERIFY(probe.bind(QHostAddress::LocalHost, 0));
        const quint16 port = probe.localPort();
        // The port must be released before chronyd can bind it.
        probe.close();
        QFile conf(dir.filePath("chrony.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        // "local stratum 1" lets chronyd answer without any upstream source, "cmdport 0" closes
        // its command port, and the pid and drift files go to the temporary folder so no system
        // paths are touched.
        conf.write(QStringLiteral("port %1\nbindaddress 127.0.0.1\nallow 127.0.0.1\nlocal stratum 1\ncmdport 0\n"
                                  "pidfile %2/chronyd.pid\ndriftfile %2/drift\n")
                       .arg(port)
                       .arg(dir.path())
                       .toUtf8());
        conf.close();
        QProcess daemon;
        daemon.setProcessChannelMode(QProcess::MergedChannels);
        // -d keeps chronyd in the foreground, so QProcess can read its log and stop it; -x keeps
        // it from adjusting the system clock.
        QStringList args{"-d", "-x", "-f", conf.fileName()};
        if (geteuid() == 0)
            args << "-u"
                 << "root"; // its files are in our temporary folder
        daemon.start(chronyd, args);
        QVERIFY(daemon.waitForStarted());
        // A failing QVERIFY returns from the function, so the daemon is stopped by this guard.
        // Declared after daemon and dir, it runs before either is destroyed.
        auto stop = qScopeGuard([&] {
            daemon.terminate();
            daemon.waitForFinished(5000);
        });
        // It answers once its socket is open; until then the exchange times out.
        networktime::Result result;
        // At most 50 tries of 200 ms, about 10 seconds; a daemon that has exited ends the loop
        // early, and its log goes into the failure message below.
        for (int attempt = 0; attempt < 50 && !result.ok && daemon.state() == QProcess::Running; ++attempt)
            result = ask(QStringLiteral("127.0.0.1:%1").arg(port), 200);
        QVERIFY2(result.ok, qPrintable(result.error + " / " + QString::fromUtf8(daemon.readAll())));
        // Both sides read the same clock, so the true offset is zero.
        QVERIFY2(qAbs(result.offsetMs) < 100, qPrintable(QString::number(result.offsetMs)));
        QVERIFY(result.roundTripMs >= 0 && result.roundTripMs < 1000);
    }
};

QTEST_GUILESS_MAIN(NetworkTimeTest)
#include "tst_networktime.moc"

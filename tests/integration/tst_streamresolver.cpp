// The built-in resolver's HTTP side against a small in-test player endpoint
// (for reply shapes qor-service does not give: ciphered streams, per-client
// answers), and the yt-dlp backend's process handling.
#include "platform/streamlookup.h"
#include "video/videosources.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace streamlookup;

namespace {
// Eleven characters including a hyphen and an underscore, the shape of a YouTube id. The tests
// hand it straight to both backends, and the chain test appends it to a link.
const QString kId = QStringLiteral("abcDEF12-_x");

// An unreadable fixture comes back empty. The endpoint would then send a 200 reply with no body,
// so a wrong QOR_TEST_DATA shows up as a failed lookup, not as an error here.
QByteArray fixture(const QString& name)
{
    QFile file(qEnvironmentVariable("QOR_TEST_DATA") + QStringLiteral("/player/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers each POST with the fixture named for the client the body names.
class PlayerEndpoint : public QTcpServer
{
public:
    // Keyed by the clientName in the request body. A client without an entry gets error.json, so
    // an endpoint left as constructed refuses everyone.
    QHash<QString, QString> replyByClient;
    struct Seen
    {
        QByteArray clientHeader;
        QJsonObject body;
    };
    // One entry for each complete request, in the order they were answered; the tests read both
    // the number of attempts and their order from it.
    QList<Seen> seen;

    PlayerEndpoint()
    {
        // With no port given the system picks a free one, which url() reads back, so endpoints of
        // parallel runs do not collide.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/youtubei/v1/player").arg(serverPort())); }

private:
    // Runs on each readyRead, because a request may arrive in pieces. It collects bytes per socket
    // and returns until headers and body are complete, then records the request, replies and
    // closes.
    void serve(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        QByteArray clientHeader;
        qsizetype length = 0;
        for (const QByteArray& line : buffer.left(end).split('\n')) {
            // The lower-case copy serves only to match header names, which ignore case; the client
            // header's value is cut from the original line, past the 22 characters of its name and
            // colon.
            const QByteArray l = line.trimmed().toLower();
            if (l.startsWith("content-length:"))
                length = l.mid(15).trimmed().toLongLong();
            if (l.startsWith("x-youtube-client-name:"))
                clientHeader = line.trimmed().mid(22).trimmed();
        }
        // The 4 is the blank line that ends the headers. With end at 200 and a length of 50, the
        // request is complete at 254 bytes.
        if (buffer.size() < end + 4 + length)
            return;
        // A body that is no JSON object parses to an empty one, which leaves the client name empty
        // and so selects error.json.
        const QJsonObject body = QJsonDocument::fromJson(buffer.mid(end + 4, length)).object();
        seen.append({clientHeader, body});
        const QString client = body["context"].toObject()["client"].toObject()["clientName"].toString();
        const QByteArray reply = fixture(replyByClient.value(client, QStringLiteral("error.json")));
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(reply.size()) + "\r\n\r\n" + reply);
        // Closes only after the pending reply has been written, as the Connection header
        // announces.
        socket->disconnectFromHost();
        // Must stay last: it ends the life of the entry that buffer refers to. It also keeps a
        // later socket at the same address from inheriting old bytes.
        m_buffers.remove(socket);
    }
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

// A stand-in program for yt-dlp: writes its arguments, one a line, and prints
// the fixture (or sleeps, to test the time-out).
QString fakeYtDlp(const QTemporaryDir& dir, const QString& body)
{
    const QString path = dir.filePath(QStringLiteral("yt-dlp"));
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    // The arguments are saved before the body runs, so they are on disk even when the body fails
    // or sleeps.
    script.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + dir.filePath("args") + "'\n" + body + "\n").toUtf8());
    // Closing flushes the script, and Linux can refuse to execute a file that is still open for
    // writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}
} // namespace

class StreamResolverTest : public QObject
{
    Q_OBJECT
private slots:
    void clientsAreTriedInOrderUntilOneOffersStreams()
    {
        PlayerEndpoint endpoint;
        // ANDROID's reply must not end the search, IOS's must, and WEB would succeed too, so only
        // the count of requests shows that it was never asked.
        endpoint.replyByClient = {{"ANDROID", "cipher_only.json"}, {"IOS", "ok.json"}, {"WEB", "ok.json"}};
        QNetworkAccessManager network;
        YoutubeResolver resolver(&network);
        // The endpoint lives in this same thread. waitFor keeps the event loop running, which is
        // what lets it answer while the resolver waits.
        const LookupResult result = QCoro::waitFor(resolver.resolve(kId, {endpoint.url(), defaultClients(), 5000}));
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.streams.size(), 2);
        QCOMPARE(endpoint.seen.size(), 2); // the web client was not needed
        QCOMPARE(endpoint.seen[0].clientHeader, QByteArray("3"));
        QCOMPARE(endpoint.seen[1].clientHeader, QByteArray("5"));
        QCOMPARE(endpoint.seen[1].body["videoId"].toString(), kId);
        QCOMPARE(endpoint.seen[1].body["context"].toObject()["client"].toObject()["clientName"].toString(),
                 QStringLiteral("IOS"));
    }

    void answersWhenNoClientDoesBetter_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error");
        QTest::newRow("every client refused: the site's reason") << "error.json" << false << "Video unavailable";
        QTest::newRow("playable but nothing combined: no streams") << "no_muxed.json" << true << "";
    }
    void answersWhenNoClientDoesBetter()
    {
        QFETCH(QString, reply);
        QFETCH(bool, ok);
        QFETCH(QString, error);
        PlayerEndpoint endpoint;
        // All three clients get the same reply, so none can improve on another and each has to be
        // asked: hence three requests below, even when the reply itself counts as ok.
        endpoint.replyByClient = {{"ANDROID", reply}, {"IOS", reply}, {"WEB", reply}};
        QNetworkAccessManager network;
        YoutubeResolver resolver(&network);
        const LookupResult result = QCoro::waitFor(resolver.resolve(kId, {endpoint.url(), defaultClients(), 5000}));
        QCOMPARE(result.ok, ok);
        QVERIFY(result.streams.isEmpty());
        QCOMPARE(result.error, error);
        QCOMPARE(endpoint.seen.size(), 3);
    }

    void ytDlpRunsWithAnArgumentListAndIsRead()
    {
        QTemporaryDir dir;
        const QString program = fakeYtDlp(dir, "cat '" + qEnvironmentVariable("QOR_TEST_DATA") + "/player/ytdlp.json'");
        const LookupResult result = QCoro::waitFor(YtDlpBackend(program).resolve(kId));
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.streams.size(), 2);
        QFile args(dir.filePath("args"));
        QVERIFY(args.open(QIODevice::ReadOnly));
        // The script ends each argument with a newline; skipping empty parts drops the piece after
        // the last one.
        QCOMPARE(QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts), YtDlpBackend::arguments(kId));
        // Ids are checked before anything runs.
        QVERIFY(!QCoro::waitFor(YtDlpBackend(program).resolve(QStringLiteral("$(reboot)"))).ok);
    }

    void ytDlpIsStoppedAfterItsTimeOut()
    {
        QTemporaryDir dir;
        // exec replaces the shell with sleep, so stopping the started process stops the sleep
        // itself and leaves no child behind.
        const QString program = fakeYtDlp(dir, "exec sleep 30");
        QElapsedTimer timer;
        timer.start();
        const LookupResult result = QCoro::waitFor(YtDlpBackend(program, std::chrono::milliseconds(500)).resolve(kId));
        // Far below the 30 seconds of sleep, so passing means the program was stopped and did not
        // simply finish.
        QVERIFY(timer.elapsed() < 5000);
        QCOMPARE(result.error, QStringLiteral("yt-dlp did not answer in time."));
        // Overwrites the first script in the same folder. A program that exits with an error gets
        // a different message from one that runs out of time.
        const LookupResult failed = QCoro::waitFor(YtDlpBackend(fakeYtDlp(dir, "exit 1")).resolve(kId));
        QCOMPARE(failed.error, QStringLiteral("yt-dlp could not read the video."));
    }

    void chainFallsBackToYtDlp()
    {
        PlayerEndpoint endpoint; // refuses every client
        QTemporaryDir dir;
        const QString program = fakeYtDlp(dir, "cat '" + qEnvironmentVariable("QOR_TEST_DATA") + "/player/ytdlp.json'");
        // The endpoint's refusal makes the lookup go on to the script, so the streams checked
        // below can only come from ytdlp.json.
        StreamLookup lookup({endpoint.url(), defaultClients(), 5000}, YtDlpBackend(program));
        const LookupResult result = QCoro::waitFor(lookup.lookup("https://youtu.be/" + kId));
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(videosources::toVideoUrls(result.streams).first().quality, QStringLiteral("360"));
        // Without yt-dlp the built-in resolver's reason stands.
        StreamLookup alone({endpoint.url(), defaultClients(), 5000}, YtDlpBackend(dir.filePath("missing")));
        // No file named "missing" was ever created in the folder. The error expected is the one
        // from the endpoint's reply, not one about the absent program.
        QCOMPARE(QCoro::waitFor(alone.lookup("https://youtu.be/" + kId)).error, QStringLiteral("Video unavailable"));
    }
};

// No window is needed, but an application object is: sockets, processes and waitFor all depend on
// its event loop.
QTEST_GUILESS_MAIN(StreamResolverTest)
#include "tst_streamresolver.moc"

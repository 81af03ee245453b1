// The YouTube stream lookup's pure parts: video ids, the player endpoint's
// replies, yt-dlp's description, quality labels and the client table.
#include "core/jsonreader.h"
#include "platform/lookupclients.h"
#include "platform/playerreply.h"
#include "platform/streamlookup.h"
#include "platform/youtubeid.h"
#include "platform/ytdlpbackend.h"
#include "video/videosources.h"

#include <QFile>
#include <QtTest>

using namespace streamlookup;

namespace {
// Reads a saved reply from the folder named by QOR_TEST_DATA. If the variable is unset or the file
// is missing, qFatal() ends the whole run, so a lost fixture cannot pass for an empty reply.
QByteArray fixture(const QString& name)
{
    QFile file(qEnvironmentVariable("QOR_TEST_DATA") + QStringLiteral("/player/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}
// Eleven characters, the length of a video id, with small and capital letters, digits, a dash and
// an underscore among them.
const QString kId = QStringLiteral("abcDEF12-_x");
} // namespace

class StreamLookupTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs an address with the id it must give. The hosts, paths and id forms vary one
    // at a time, so a failing row points at the rule that changed.
    void videoIds_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("id"); // empty: refused
        const QString id = kId;
        // Accepted forms.
        QTest::newRow("watch") << "https://www.youtube.com/watch?v=" + id << id;
        QTest::newRow("watch http, bare host") << "http://youtube.com/watch?v=" + id << id;
        // Other query items, before or after "v", must not end up in the id.
        QTest::newRow("watch with playlist and time")
            << "https://www.youtube.com/watch?v=" + id + "&list=PL123&t=42" << id;
        QTest::newRow("watch, v not first") << "https://www.youtube.com/watch?feature=share&v=" + id << id;
        QTest::newRow("mobile") << "https://m.youtube.com/watch?v=" + id << id;
        QTest::newRow("music") << "https://music.youtube.com/watch?v=" + id << id;
        QTest::newRow("embed") << "https://www.youtube.com/embed/" + id << id;
        QTest::newRow("nocookie embed") << "https://www.youtube-nocookie.com/embed/" + id + "?rel=0" << id;
        QTest::newRow("shorts") << "https://youtube.com/shorts/" + id + "?feature=share" << id;
        QTest::newRow("live") << "https://www.youtube.com/live/" + id << id;
        QTest::newRow("v") << "https://www.youtube.com/v/" + id << id;
        QTest::newRow("youtu.be") << "https://youtu.be/" + id + "?si=abc" << id;
        // Blanks around the address and a slash after the id are dropped.
        QTest::newRow("trailing slash, blanks") << "  https://youtu.be/" + id + "/ " << id;
        // Host names ignore case, but the id must keep its own.
        QTest::newRow("capital host") << "https://WWW.YouTube.com/watch?v=" + id << id;
        QTest::newRow("id starting with a dash") << "https://youtu.be/-bcDEF12-_x"
                                                 << "-bcDEF12-_x";
        // Look-alike hosts.
        QTest::newRow("suffix look-alike") << "https://notyoutube.com/watch?v=" + id << "";
        // The known name only begins this host, so comparing the start of the host is not enough.
        QTest::newRow("prefix look-alike") << "https://youtube.com.evil.example/watch?v=" + id << "";
        // What stands before "@" is user info; the host is what follows it.
        QTest::newRow("user info") << "https://youtube.com@evil.example/watch?v=" + id << "";
        // The known name is only a path segment here, so searching the whole address for it would
        // be wrong.
        QTest::newRow("host in path") << "https://evil.example/www.youtube.com/watch?v=" + id << "";
        QTest::newRow("youtu.be look-alike") << "https://youtu.be.evil.example/" + id << "";
        // The host is right, but the scheme is neither http nor https.
        QTest::newRow("other scheme") << "ftp://www.youtube.com/watch?v=" + id << "";
        // An accepted address appears inside the text, but the text as a whole is not one.
        QTest::newRow("javascript") << "javascript:alert('https://youtu.be/" + id + "')"
                                    << "";
        // Without a scheme the host name reads as part of the path, so there is no host to
        // compare.
        QTest::newRow("no scheme") << "www.youtube.com/watch?v=" + id << "";
        // Playlists and channels.
        QTest::newRow("playlist") << "https://www.youtube.com/playlist?list=PLabcdefghij"
                                  << "";
        // "videoseries" has eleven letters, just like an id, so length and characters alone would
        // let it through.
        QTest::newRow("embedded playlist") << "https://www.youtube.com/embed/videoseries?list=PL123"
                                           << "";
        QTest::newRow("channel") << "https://www.youtube.com/channel/UCabcdefghij"
                                 << "";
        // Bad ids.
        QTest::newRow("short id") << "https://youtu.be/abcDEF12-_"
                                  << "";
        // Twelve characters: a longer id is refused, not cut to eleven.
        QTest::newRow("long id") << "https://www.youtube.com/watch?v=abcDEF12-_xy"
                                 << "";
        // "%21" decodes to "!", which gives the right length with a character that ids do not use.
        QTest::newRow("bad character") << "https://www.youtube.com/watch?v=abcDEF12-_%21"
                                       << "";
        QTest::newRow("empty v") << "https://www.youtube.com/watch?v="
                                 << "";
        // The id is valid, but nothing may follow it in the path except the trailing slash
        // accepted above.
        QTest::newRow("extra segment") << "https://www.youtube.com/embed/" + id + "/more"
                                       << "";
        QTest::newRow("hosted code") << "c0ffee00-0000-4000-8000-000000000001"
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void videoIds()
    {
        QFETCH(QString, address);
        QFETCH(QString, id);
        // parseVideoId() gives no value for a refused address; value_or() turns that into the
        // empty text used in the table.
        QCOMPARE(parseVideoId(address).value_or(QString()), id);
    }

    // The quality is the number in front of "p" at the start of the label. What follows is
    // dropped, so "1080p60" gives "1080" without the frame rate.
    void qualityLabels_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("quality");
        QTest::newRow("1080p60") << "1080p60"
                                 << "1080";
        QTest::newRow("720p") << "720p"
                              << "720";
        QTest::newRow("1440p HDR") << "1440p HDR"
                                   << "1440";
        // There are digits, but the label does not begin with them.
        QTest::newRow("no number") << "hd720"
                                   << "";
        QTest::newRow("p alone") << "p"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void qualityLabels()
    {
        QFETCH(QString, label);
        QFETCH(QString, quality);
        QCOMPARE(qualityFromLabel(label), quality);
    }

    // Each row names a saved reply, the id that was asked for, and what must come out: the ok
    // flag, the stream addresses in order and the error text.
    void playerReplies_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QString>("error");
        const QString media = QStringLiteral("https://media.example/v/");
        QTest::newRow("OK: formats in order, adaptive ones ignored")
            << "ok.json" << kId << true << QStringList{media + "18.mp4", media + "22.mp4"} << "";
        QTest::newRow("ERROR gives the reason") << "error.json" << kId << false << QStringList() << "Video unavailable";
        QTest::newRow("LOGIN_REQUIRED gives the message")
            << "login_required.json" << kId << false << QStringList() << "Sign in to confirm your age";
        // The same reply as in the first row, but asked for with another id. The id in the reply
        // has to match before any of its streams are used.
        QTest::newRow("another video") << "ok.json"
                                       << "zzzzzzzzzzz" << false << QStringList()
                                       << "The video service answered about another video.";
        // A reply with nothing playable is still ok, with no streams and no error. Callers must
        // therefore look at the list as well as at the flag.
        QTest::newRow("cipher only: nothing to play") << "cipher_only.json" << kId << true << QStringList() << "";
        QTest::newRow("DRM and local files left out")
            << "drm.json" << kId << true << QStringList{media + "59.mp4"} << "";
        QTest::newRow("no muxed formats") << "no_muxed.json" << kId << true << QStringList() << "";
        // A member of the wrong type makes the whole reply unreadable, and the error is a general
        // text instead of the service's.
        QTest::newRow("wrong type") << "wrong_type.json" << kId << false << QStringList()
                                    << "The video service sent a reply that cannot be read.";
    }
    void playerReplies()
    {
        QFETCH(QString, file);
        QFETCH(QString, id);
        QFETCH(bool, ok);
        QFETCH(QStringList, urls);
        QFETCH(QString, error);
        const LookupResult result = parsePlayerReply(fixture(file), id);
        QCOMPARE(result.ok, ok);
        // Only the addresses are compared, in the order the parser gave them.
        QStringList got;
        for (const Stream& s : result.streams)
            got << s.url;
        QCOMPARE(got, urls);
        QCOMPARE(result.error, error);
    }

    void unreadablePlayerReplies()
    {
        // No bytes at all, a web page, a list, an object without members, and a status that is
        // text where an object is expected.
        for (const QByteArray& body : {QByteArray(), QByteArray("<html>"), QByteArray("[]"), QByteArray("{}"),
                                       QByteArray(R"({"playabilityStatus": "OK"})")}) {
            const LookupResult result = parsePlayerReply(body, kId);
            // Failing without an error text would leave nothing to show, so both are checked. The
            // body is printed to tell which one went wrong.
            QVERIFY2(!result.ok && !result.error.isEmpty(), body.constData());
        }
        // The endpoint's own error envelope.
        const LookupResult refused
            = parsePlayerReply(R"({"error": {"code": 400, "message": "Request contains an invalid argument."}})", kId);
        QCOMPARE(refused.error, QStringLiteral("Request contains an invalid argument."));
    }

    void sourcesFromStreams()
    {
        // Takes the parser's own output on to the next stage, so the two are tested together.
        const LookupResult result = parsePlayerReply(fixture("ok.json"), kId);
        const QList<VideoUrlRes> sources = videosources::toVideoUrls(result.streams);
        QCOMPARE(sources.size(), 2);
        // The quality is a bare number without the "p", and the sources keep the order of the
        // streams.
        QCOMPARE(sources.at(0).quality, QStringLiteral("360"));
        QCOMPARE(sources.at(1).quality, QStringLiteral("1080"));
        QCOMPARE(sources.at(1).url, QStringLiteral("https://media.example/v/22.mp4"));
    }

    void ytDlpDescription()
    {
        // The description has to name the same video as the id passed in, just like a player
        // reply.
        const LookupResult result = parseYtDlpJson(fixture("ytdlp.json"), kId);
        QVERIFY(result.ok);
        // Picture and sound together only; protected streams left out.
        QCOMPARE(
            result.streams,
            (QList<Stream>{{"360p", "https://media.example/v/18.mp4"}, {"720p", "https://media.example/v/22.mp4"}}));
        // The same readable text with another id must fail.
        QVERIFY(!parseYtDlpJson(fixture("ytdlp.json"), "zzzzzzzzzzz").ok);
        // Plain error output in place of JSON is a failed result, not an exception.
        QVERIFY(!parseYtDlpJson("ERROR: unavailable", kId).ok);
        // The id matches here, so it is the number in place of the address that makes this fail.
        QVERIFY(!parseYtDlpJson(R"({"id": "abcDEF12-_x", "formats": [{"url": 5}]})", kId).ok);
    }

    void ytDlpArguments()
    {
        // The address is built from the id, after "--" so that an id beginning
        // with "-" cannot be read as an option.
        const QStringList args = YtDlpBackend::arguments(QStringLiteral("-bcDEF12-_x"));
        // "-J" asks for the description as JSON, which parseYtDlpJson() reads. "--ignore-config"
        // keeps options in a user's own configuration file from changing that output.
        QVERIFY(args.contains("-J") && args.contains("--ignore-config"));
        // These have to be the last two arguments: an option placed after "--" would be taken for
        // an address.
        QCOMPARE(args.mid(args.size() - 2), (QStringList{"--", "https://www.youtube.com/watch?v=-bcDEF12-_x"}));
    }

    void clientTable()
    {
        const QList<LookupClient> clients = defaultClients();
        // Only the smallest size and the first client are fixed, so the rest of the table may
        // change without touching this test.
        QVERIFY(clients.size() >= 2);
        QCOMPARE(clients.first().name(), QStringLiteral("ANDROID"));
        // A client's name is read from its context, and its headers become an ordered list of name
        // and value pairs.
        const QList<LookupClient> own = parseClients(
            R"([{"context": {"clientName": "TV", "clientVersion": "7.0"}, "headers": {"X-Test": "1"}}])");
        QCOMPARE(own.first().name(), QStringLiteral("TV"));
        QCOMPARE(own.first().headers.first().second, QByteArray("1"));
        // In turn: no clients at all, an object instead of a list, a client without a name, a
        // header value with a line break, and headers given as a list. The line break matters
        // because "a\r\nB: c" would start a second header in the request. Each one must throw
        // instead of giving a shorter table.
        for (const char* bad :
             {"[]", "{}", R"([{"context": {"clientVersion": "1"}}])",
              R"([{"context": {"clientName": "A", "clientVersion": "1"}, "headers": {"X": "a\r\nB: c"}}])",
              R"([{"context": {"clientName": "A", "clientVersion": "1"}, "headers": ["X"]}])"})
            QVERIFY_THROWS_EXCEPTION(json::ParseError, parseClients(bad));
    }
};

QTEST_GUILESS_MAIN(StreamLookupTest)
#include "tst_streamlookup.moc"

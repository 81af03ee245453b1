// Lesson video downloads against the real service: the quality requests, two
// qualities kept side by side, playing a kept copy, cancelling, deleting, and a
// download that was cut off, or whose program was killed, going on from where
// it stopped. A small raw server gives the reply shapes the service never makes.
#include "api/filedownload.h"
#include "authtesting.h"
#include "core/paths.h"
#include "courses/coursedetailsprovider.h"
#include "store/databasehelper.h"
#include "video/storedvideo.h"
#include "video/videodownloadprovider.h"

#include <QAbstractItemModelTester>
#include <QCryptographicHash>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace authtesting;

namespace {

// SHA-256 in hex, read from the open file piece by piece. A file that cannot be opened gives an
// empty array, which differs from any real digest, even that of an empty file.
QByteArray hashOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

// The trailing star also takes names that go on after .mp4, so a leftover next to a finished copy
// is listed too. Folders are left out, and the list comes sorted by name, QDir's default.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList({"*.mp4*"}, QDir::Files);
}

// Answers every request with one fixed raw reply and keeps the request heads.
class RawServer : public QTcpServer
{
public:
    // No port is given to listen, so the system picks a free one and address() must read it back.
    // The reply is sent as it stands, which lets a test give headers that contradict the request.
    explicit RawServer(QByteArray reply) : m_reply(std::move(reply))
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket* socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // The head may come in pieces; it is answered once whole.
                    QByteArray& head = m_received[socket];
                    head += socket->readAll();
                    // A blank line ends the head. Until it has arrived the pieces stay in the
                    // buffer of this socket.
                    if (!head.contains("\r\n\r\n"))
                        return;
                    heads << head;
                    socket->write(m_reply);
                    // The close waits until the reply has been written out. It also marks the end
                    // of the body for a reply without a Content-Length.
                    socket->disconnectFromHost();
                });
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1/video.mp4").arg(serverPort()); }
    QList<QByteArray> heads;

private:
    QByteArray m_reply;
    QHash<QTcpSocket*, QByteArray> m_received;
};

// The child of killedDownloadResumesAfterRestart: downloads one quality into
// the given folder until it is killed.
int childMain(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Four parts split at line breaks: root folder, lesson as JSON, quality, address. Compact JSON
    // has no raw line breaks, so the lesson stays in one part.
    const QStringList args = qEnvironmentVariable("QOR_DOWNLOAD_CHILD").split(QLatin1Char('\n'));
    paths::setRoot(args.value(0));
    // The child works without a session: it is handed the file's address and asks for no
    // qualities.
    CourseDetailsProvider lessons(nullptr);
    VideoDownloadProvider downloads(nullptr, &lessons);
    downloads.configureClient();
    const CourseVideo video = CourseVideo::fromJson(QJsonDocument::fromJson(args.value(1).toUtf8()).object());
    // The task is not awaited here; the download goes on inside the event loop started below,
    // which nothing in this function ends.
    downloads.askPermissionTask(1, video, args.value(2), 1, 1, args.value(3));
    return app.exec();
}

} // namespace

// Runs the download provider against a service with faults enabled, so that a test can slow down
// or cut a given path. The service, the signed-in session, the storage root and the lesson are
// shared by all tests, while init clears faults, files, table rows and messages before each one. A
// typical test offers the qualities, picks one by its index, waits for downloadEnded, then
// compares the files on disk, the messages and the requests the service recorded.
class VideoDownloadTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The root is set first, so that everything below works in the temporary folder.
        paths::setRoot(m_root.path());
        QVERIFY2(m_service.isRunning(), qPrintable(m_service.error()));
        Navigator::instance()->attach();
        configure(m_service);
        QVERIFY(signIn(m_service, "9876543210", "student123"));
        // The first lesson of the first topic, as its row shows it.
        CourseDetailsProvider details(session());
        QVERIFY(wait(details.getCourseDetailsTask(1, 1, 1)));
        QVERIFY(details.videos()->rowCount() > 0);
        m_lesson = details.videos()->records().first();
        // The quality tests ask the CDN route for this lesson, so it has to be of this type.
        QCOMPARE(m_lesson.videoType, QStringLiteral("bunny_cdn"));
        // replyShapes writes a partial file into this folder directly, so it must exist before any
        // download has run.
        QVERIFY(paths::ensure(paths::documents()).size() > 0);
    }

    void init()
    {
        // qualityRequests leaves the client pointed at its canned server; this brings it back to
        // the service.
        configure(m_service);
        clearFaults(m_service);
        for (const QString& name : filesIn(paths::documents()))
            QFile::remove(QDir(paths::documents()).filePath(name));
        // The table is emptied row by row: its file stays open on the worker.
        QVERIFY(wait([]() -> QCoro::Task<> {
            DatabaseHelper& db = DatabaseHelper::instance();
            // The whole list is fetched before the first row is deleted. A row without a quality
            // is deleted under an empty one, while the course, subject and topic must be set, as
            // they are dereferenced unchecked.
            for (const CourseVideo& v : co_await db.getAllDownloadedVideosAs<CourseVideo>())
                co_await db.deleteVideo(*v.courseId, v.videoQuality.value_or(QString()), *v.subjectId, *v.topicId,
                                        v.videoId);
        }()));
        // Messages left from an earlier test would otherwise fail the exact comparisons in the
        // next one.
        takeMessages();
    }

    void qualityRequests()
    {
        CourseDetailsProvider lessons(session());
        VideoDownloadProvider downloads(session(), &lessons);
        // Checks the model's signals and indexes at each change and reports a breach as a test
        // failure.
        QAbstractItemModelTester tester(downloads.qualities(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        ApiResponse reply;
        // The lambda is a temporary and the coroutine uses its captures, so the task has to finish
        // inside this expression; wait runs it to its end.
        QVERIFY(wait(
            [&]() -> QCoro::Task<> { reply = co_await downloads.getVideoQualityFromCdnTask(m_lesson.videoId); }()));
        QVERIFY(reply.status);
        QVERIFY(!reply.message && reply.data.toArray().isEmpty()); // the status alone
        QVERIFY(downloads.hasQualities());
        QCOMPARE(downloads.qualities()->rowCount(), 2);
        QCOMPARE(downloads.qualities()->records().at(0).label(), QStringLiteral("360"));
        QCOMPARE(fieldNames("/get-bunny-video"), QStringList({"video_id", "token"}));

        // Refused: no qualities, the service's message.
        QVERIFY(wait([&]() -> QCoro::Task<> { reply = co_await downloads.getVideoQualityTask("not a lesson"); }()));
        QVERIFY(!reply.status);
        QVERIFY(!downloads.hasQualities());
        QCOMPARE(downloads.qualities()->rowCount(), 0);
        QCOMPARE(takeMessages(), QList<Message>{error("Video not found.")});
        QCOMPARE(fieldNames("/getvideQuality"), QStringList({"youtube_video_id", "token"}));

        // Unreadable (a quality that is a number): none, and the user is told.
        CannedServer canned(200, R"({"status": true, "message": "", "data": [{"quality": 720}]})");
        configure(canned.baseUrl(), "key");
        QVERIFY(wait([&]() -> QCoro::Task<> { reply = co_await downloads.getVideoQualityFromCdnTask(1); }()));
        QVERIFY(!reply.status);
        QVERIFY(!downloads.hasQualities());
        QCOMPARE(takeMessages(), QList<Message>{error("Something went wrong.")});
    }

    void twoQualitiesPlayAndDelete()
    {
        CourseDetailsProvider lessons(session());
        QVERIFY(wait(lessons.getCourseDetailsTask(1, 1, 1)));
        VideoDownloadProvider downloads(session(), &lessons);
        downloads.configureClient();
        QSignalSpy offered(&downloads, &VideoDownloadProvider::qualitiesOffered);
        QVector<QString> pushed;
        // Navigator outlives this test. With the provider as context the connection ends with it,
        // and the lambda's reference to the local list is not used later.
        connect(Navigator::instance(), &Navigator::navigate, &downloads,
                [&](Navigator::Operation, const QString& screen, const QVariantMap& p) {
                    // Keeps the page's file name without folder or suffix, then the path it was
                    // given, so one string comparison covers both.
                    pushed << QFileInfo(QUrl(screen).path()).completeBaseName() + " " + p.value("path").toString();
                });

        for (int quality : {0, 1}) {
            QVERIFY(wait(downloads.offerQualitiesTask(m_lesson, 1, 1, 1)));
            QCOMPARE(offered.count(), quality + 1);
            // Made anew in each round, so its count starts at zero, while the offered spy outside
            // the loop goes on counting.
            QSignalSpy ended(&downloads, &VideoDownloadProvider::downloadEnded);
            downloads.chooseQuality(quality);
            // Checked without running the event loop: the row has to be marked by the time
            // chooseQuality returns.
            QVERIFY(lessons.videos()->records().first().isDownloading);
            QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);
            QCOMPARE(ended.first().first().toBool(), true);
            QVERIFY(!lessons.videos()->records().first().isDownloading);
            QCOMPARE(takeMessages(), QList<Message>{info("Video downloaded successfully")});
        }
        // A copy, because the list in the provider is filled again by the later offer.
        const QList<VideoQualityRes> qualities = downloads.qualities()->records();
        QStringList names;
        for (const VideoQualityRes& q : qualities) {
            const QString path = VideoDownloadProvider::storedPath(1, m_lesson, q.label(), 1, 1);
            names << QFileInfo(path).fileName();
            QCOMPARE(hashOf(path), hashOf(serviceFile(*q.url)));
        }
        names.sort();
        // Comparing the whole list shows both copies under separate names and no further .mp4
        // entry left beside them.
        QCOMPARE(filesIn(paths::documents()), names);
        QCOMPARE(downloads.downloadProgress(), 0.0);

        // The row's sheet (the lesson of the topic shown) marks both as kept;
        // a kept quality plays and fetches nothing.
        downloads.offerQualities(0);
        QTRY_COMPARE(offered.count(), 3);
        QTRY_COMPARE(downloads.storedQualities(), QStringList({"360", "720"}));
        for (const VideoQualityRes& q : downloads.qualities()->records())
            QVERIFY2(q.stored, qPrintable(q.label()));
        // Both downloads have already been recorded, so the count is taken now and must be the
        // same after playing.
        const int fetched = m_service.requests(QUrl(*qualities[0].url).path(), 200).size();
        downloads.chooseQuality(0);
        QTRY_COMPARE(pushed.size(), 1);
        QCOMPARE(pushed.last(), "PlayVideoIndex " + VideoDownloadProvider::storedPath(1, m_lesson, "360", 1, 1));
        QCOMPARE(m_service.requests(QUrl(*qualities[0].url).path(), 200).size(), fetched);

        // The page: two rows with their time; deleting one leaves the other.
        QVERIFY(wait(downloads.loadDownloadsTask()));
        QAbstractItemModelTester tester(downloads.downloads(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(downloads.downloads()->rowCount(), 2);
        const CourseVideo row = downloads.downloads()->records().first();
        QCOMPARE(row.videoQuality, QString("360"));
        QCOMPARE(row.title, m_lesson.title);
        QVERIFY(row.videoDownloadedAt->contains(" at "));
        downloads.playDownload(1);
        QCOMPARE(pushed.last(), "PlayVideoIndex " + VideoDownloadProvider::storedPath(1, m_lesson, "720", 1, 1));
        takeMessages();
        downloads.deleteDownload(0);
        QCOMPARE(takeMessages(), QList<Message>{info("Video deleted successfully")});
        QCOMPARE(downloads.downloads()->rowCount(), 1);
        QCOMPARE(filesIn(paths::documents()), QStringList{names.last()});
        // Loaded again from the table, to show that the row was deleted there and not just in the
        // model.
        QVERIFY(wait(downloads.loadDownloadsTask()));
        QCOMPARE(downloads.downloads()->rowCount(), 1);
        QCOMPARE(downloads.downloads()->records().first().videoQuality, QString("720"));

        // Removed behind the program's back: the row stays and says so.
        QFile::remove(VideoDownloadProvider::storedPath(1, m_lesson, "720", 1, 1));
        downloads.deleteDownload(0);
        QCOMPARE(takeMessages(), QList<Message>{error("File does not exist in storage.")});
        QCOMPARE(downloads.downloads()->rowCount(), 1);
    }

    void cancelLeavesNothing()
    {
        CourseDetailsProvider lessons(session());
        QVERIFY(wait(lessons.getCourseDetailsTask(1, 1, 1)));
        VideoDownloadProvider downloads(session(), &lessons);
        downloads.configureClient();
        QVERIFY(wait(downloads.offerQualitiesTask(m_lesson, 1, 1, 1)));
        const QString address = *downloads.qualities()->records().first().url;
        // Slowed down so that the download is still running at the second tap and at the cancel.
        QVERIFY(m_service.throttle(QUrl(address).path(), 8192));
        QSignalSpy ended(&downloads, &VideoDownloadProvider::downloadEnded);
        // Earlier tests may have asked for the same file, so only the increase over this count
        // matters.
        const qsizetype asked = m_service.requests(QUrl(address).path(), 200).size();
        downloads.chooseQuality(0);
        QTRY_VERIFY_WITH_TIMEOUT(downloads.downloadProgress() > 0, 20000);
        // A second tap on the same copy starts no second writer of its file.
        downloads.chooseQuality(0);
        // Gives a second request, if one were started, time to reach the service before the count.
        QTest::qWait(200);
        QCOMPARE(m_service.requests(QUrl(address).path(), 200).size(), asked + 1);
        downloads.cancleDownload();
        // The progress drops to 0 at once, before downloadEnded has been waited for.
        QCOMPARE(downloads.downloadProgress(), 0.0);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);
        QCOMPARE(ended.first().first().toBool(), false);
        QCOMPARE(takeMessages(), QList<Message>{error("Operation canceled")});
        QVERIFY(!lessons.videos()->records().first().isDownloading);
        // Cancelling removes the partial file too, unlike a broken connection, which keeps it for
        // resuming.
        QVERIFY(filesIn(paths::documents()).isEmpty());
    }

    void unwritableFileSaysSo()
    {
        // A folder where the partial file goes cannot be opened as a file, even
        // by root (CI runs as root, so the rights of a folder would not do).
        CourseDetailsProvider lessons(session());
        VideoDownloadProvider downloads(session(), &lessons);
        downloads.configureClient();
        QVERIFY(wait(downloads.offerQualitiesTask(m_lesson, 1, 1, 1)));
        const QString address = *downloads.qualities()->records().first().url;
        const QString target = VideoDownloadProvider::storedPath(1, m_lesson, "360", 1, 1);
        const QString partial = FileDownload::partialPath(target);
        QVERIFY(QDir().mkpath(partial));
        // init removes files only, so this folder would stay and block later downloads of the same
        // quality. The guard also runs when a failed check returns early.
        const auto cleanup = qScopeGuard([&] { QDir(partial).removeRecursively(); });
        QFile blocked(partial);
        QVERIFY(!blocked.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
        // The system's own wording is read here, so the expected message does not depend on
        // platform or language.
        const QString reason = blocked.errorString();
        QVERIFY(!reason.isEmpty());

        QSignalSpy ended(&downloads, &VideoDownloadProvider::downloadEnded);
        downloads.chooseQuality(0);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);
        QCOMPARE(ended.first().first().toBool(), false);
        QCOMPARE(takeMessages(), QList<Message>{error("Error while downloading video. " + reason)});
        QVERIFY(!QFile::exists(target));
        QCOMPARE(downloads.downloadProgress(), 0.0);
    }

    void cutDownloadResumes()
    {
        CourseDetailsProvider lessons(session());
        VideoDownloadProvider downloads(session(), &lessons);
        downloads.configureClient();
        QVERIFY(wait(downloads.offerQualitiesTask(m_lesson, 1, 1, 1)));
        const QString address = *downloads.qualities()->records().last().url;
        const QString source = serviceFile(address);
        const qint64 size = QFileInfo(source).size();
        // Multiplied first, so the integer division loses less than one byte: a size of 100003
        // gives a cut at 40001.
        const qint64 cut = size * 4 / 10;
        // Qt sends a GET again by itself when its connection closes mid-reply:
        // every attempt of this download is cut.
        QVERIFY(m_service.cutAfter(QUrl(address).path(), cut, 3));
        const QString target = VideoDownloadProvider::storedPath(1, m_lesson, "720", 1, 1);

        QSignalSpy ended(&downloads, &VideoDownloadProvider::downloadEnded);
        downloads.chooseQuality(1);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);
        // takeFirst empties the spy, so the second download can again be awaited with a count of
        // 1.
        QVERIFY2(!ended.takeFirst().first().toBool(),
                 QJsonDocument(m_service.requests(QUrl(address).path(), 5)).toJson().constData());
        QCOMPARE(takeMessages().size(), 1); // the client's own words for the break
        QVERIFY(!QFile::exists(target));
        // Exactly the bytes that arrived are kept; their number is the offset from which the next
        // attempt asks.
        QCOMPARE(QFileInfo(FileDownload::partialPath(target)).size(), cut);
        // An unfinished download must not appear as a row on the downloads page.
        QVERIFY(wait(downloads.loadDownloadsTask()));
        QCOMPARE(downloads.downloads()->rowCount(), 0);
        clearFaults(m_service);

        // The next tap asks for the rest only, and the copy is the service's file.
        downloads.chooseQuality(1);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);
        QCOMPARE(ended.takeFirst().first().toBool(), true);
        QCOMPARE(hashOf(target), hashOf(source));
        QVERIFY(!QFile::exists(FileDownload::partialPath(target)));
        const QJsonObject resumed = m_service.requests(QUrl(address).path(), 1).first().toObject();
        // Byte offsets start at 0, so the length kept is also the offset of the first missing
        // byte. With 40001 of 100003 bytes kept, the request says bytes=40001- and 60002 bytes
        // follow.
        QCOMPARE(resumed["range"].toString(), QStringLiteral("bytes=%1-").arg(cut));
        QCOMPARE(resumed["status"].toInt(), 206);
        QCOMPARE(resumed["bytes_sent"].toInteger(), size - cut);
    }

    void replyShapes_data()
    {
        // Partial files are filled with x and bodies with v, so one old byte left in the result
        // shows up in the comparison.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("partial");
        QTest::addColumn<bool>("progressSeen");
        const QByteArray body(20000, 'v');
        // The Range is not honoured: the whole file again, from its first byte.
        QTest::newRow("range answered with 200")
            << "HTTP/1.1 200 OK\r\nContent-Length: 20000\r\nConnection: close\r\n\r\n" + body << QByteArray(7000, 'x')
            << true;
        // A 206 that starts elsewhere is not ours to append.
        QTest::newRow("206 at another offset")
            << "HTTP/1.1 206 Partial\r\nContent-Range: bytes 0-19999/20000\r\nContent-Length: 20000\r\n"
               "Connection: close\r\n\r\n"
                + body
            << QByteArray(7000, 'x') << true;
        // No length: the progress stays at 0 to the end.
        QTest::newRow("no length") << "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body << QByteArray() << false;
    }
    void replyShapes()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, partial);
        QFETCH(bool, progressSeen);
        RawServer server(reply);
        // No session is needed, since the address is given directly and the raw server answers
        // whatever it is asked.
        CourseDetailsProvider lessons(nullptr);
        VideoDownloadProvider downloads(nullptr, &lessons);
        downloads.configureClient();
        const QString target = VideoDownloadProvider::storedPath(1, m_lesson, "360", 1, 1);
        if (!partial.isEmpty()) {
            // The file is local to this block, so it is closed and its bytes are on disk before
            // the download looks at its size.
            QFile file(FileDownload::partialPath(target));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(partial);
        }
        // Once set it stays set, because the progress may be back at 0 by the time the download
        // has ended.
        bool progress = false;
        connect(&downloads, &VideoDownloadProvider::changed, &downloads,
                [&] { progress = progress || downloads.downloadProgress() > 0; });
        QSignalSpy ended(&downloads, &VideoDownloadProvider::downloadEnded);
        QVERIFY(wait(downloads.askPermissionTask(1, m_lesson, "360", 1, 1, server.address())));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);
        QCOMPARE(ended.first().first().toBool(), true);
        QCOMPARE(progress, progressSeen);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Appending to the old 7000 bytes would give 27000, so this fails unless the partial file
        // was started over.
        QCOMPARE(file.readAll(), QByteArray(20000, 'v'));
        // One request must do: the full body is used as it came, with no second request for it. A
        // Range is sent just when a partial file was there.
        QCOMPARE(server.heads.size(), 1);
        QCOMPARE(server.heads.first().contains("Range: bytes=7000-"), !partial.isEmpty());
    }

    void killedDownloadResumesAfterRestart()
    {
        CourseDetailsProvider lessons(session());
        VideoDownloadProvider downloads(session(), &lessons);
        downloads.configureClient();
        QVERIFY(wait(downloads.offerQualitiesTask(m_lesson, 1, 1, 1)));
        const QString address = *downloads.qualities()->records().first().url;
        const QString source = serviceFile(address);
        const QString target = VideoDownloadProvider::storedPath(1, m_lesson, "360", 1, 1);
        const QString partial = FileDownload::partialPath(target);
        // Slow enough to be caught half-way, however fast the machine.
        QVERIFY(m_service.throttle(QUrl(address).path(), 16384));

        QProcess child;
        // Starts from the full environment, so the child finds the same libraries and display
        // settings as this program.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QOR_DOWNLOAD_CHILD",
                   QStringList{m_root.path(),
                               QString::fromUtf8(QJsonDocument(m_lesson.toJson()).toJson(QJsonDocument::Compact)),
                               "360", address}
                       .join('\n'));
        child.setProcessEnvironment(env);
        // The same program is started again; main sees the variable and runs childMain instead of
        // the tests.
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        // A new QFileInfo is made at each poll, so the size is read from disk again and not from a
        // cached value.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(partial).size() >= 20000, 30000);
        child.kill(); // SIGKILL: no clean-up of any kind
        QVERIFY(child.waitForFinished());
        QVERIFY(!QFile::exists(target));
        // Measured after the child has ended, when nothing can add to the file any more.
        const qint64 kept = QFileInfo(partial).size();
        // The upper bound shows the kill came before the end, so there is something left to
        // resume.
        QVERIFY(kept >= 20000 && kept < QFileInfo(source).size());

        QSignalSpy ended(&downloads, &VideoDownloadProvider::downloadEnded);
        // The qualities offered before the child was started are still in place, so index 0 means
        // the address the child was given.
        downloads.chooseQuality(0);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);
        QCOMPARE(ended.first().first().toBool(), true);
        QCOMPARE(hashOf(target), hashOf(source));
        const QJsonObject resumed = m_service.requests(QUrl(address).path(), 1).first().toObject();
        QCOMPARE(resumed["range"].toString(), QStringLiteral("bytes=%1-").arg(kept));
        QCOMPARE(resumed["status"].toInt(), 206);
    }

private:
    // Names of the fields in the latest request to the path, in recorded order, so callers check
    // the order too. If there was no such request the list is empty.
    QStringList fieldNames(const QString& path)
    {
        QStringList out;
        for (const QJsonValue& f : m_service.requests(path, 1).first().toObject().value("fields").toArray())
            out << f["name"].toString();
        return out;
    }
    // The service's own copy of a file it serves.
    QString serviceFile(const QString& address) const
    {
        // The leading slash is dropped, as filePath would otherwise return the path as absolute:
        // /a/b.mp4 becomes a/b.mp4 inside the data folder.
        return QDir(m_service.dataDir()).filePath(QUrl(address).path().mid(1));
    }

    QTemporaryDir m_root;
    // The faults switch goes with the throttle and cutAfter calls in the tests.
    QorService m_service{{"--seed", "demo", "--enable-faults"}};
    CourseVideo m_lesson;
};

int main(int argc, char** argv)
{
    // Decided before an application object is made, because childMain makes its own and a process
    // may hold just one.
    if (qEnvironmentVariableIsSet("QOR_DOWNLOAD_CHILD"))
        return childMain(argc, argv);
    QGuiApplication app(argc, argv);
    // Made after the application, so it is destroyed, with its service, while the application
    // still exists.
    VideoDownloadTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_videodownload.moc"

// Video download benchmark: a 500 MB lesson over loopback from qor-service
// through VideoDownloadProvider (its own client, the partial file and the
// rename), against `curl -o` of the same file, alternated pairs
// (videodownload [RUNS], at least 7). Then a download cut at half way and
// resumed: what the service sent for it in all, over the file's size.
#include "api/apiclient.h"
#include "core/config.h"
#include "core/heaptuning.h"
#include "core/paths.h"
#include "courses/coursedetailsprovider.h"
#include "curl.h"
#include "median.h"
#include "root/myapp.h"
#include "session/userprovider.h"
#include "support/qorservice.h"
#include "video/videodownloadprovider.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// 500 MiB, that is 524,288,000 bytes. Finished downloads are checked against this exact size, and
// the cut falls at half of it.
constexpr qint64 kSize = qint64(500) << 20;
// Used two ways: below the service's data folder it names the file on disk, and after the
// service's origin it forms the address to download.
const QString kPath = QStringLiteral("/files/demo/videos/lesson-720.mp4");

// The demo lesson's 720 copy becomes a 500 MB file (a file of its own: the
// demo's may be shared with other data folders).
void makeBigLesson(const QorService& service)
{
    const QString path = service.dataDir() + kPath;
    // Opening the existing file for writing would truncate it in place, and any other hard link to
    // it would change too; removing the name first makes the write create a new file.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the lesson");
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (qint64 written = 0; written < kSize; written += chunk.size()) {
        // One byte in every 4096 takes the index of the megabyte, cut to eight bits (block 3 holds
        // 3, block 300 holds 44), so neighbouring blocks differ.
        for (qsizetype i = 0; i < chunk.size(); i += 4096)
            chunk[i] = char(written >> 20);
        file.write(chunk);
    }
}

// Signs in, stores the user in UserProvider and only then asks for the course details, whose first
// video it returns by value. An event loop has to run while the coroutine waits for its replies;
// main drives it with QCoro::waitFor.
QCoro::Task<CourseVideo> signInAndFindLesson()
{
    Form login{{QStringLiteral("mobile"), QStringLiteral("9876543210")},
               {QStringLiteral("password"), QStringLiteral("student123")},
               {QStringLiteral("device_id"), QString()}};
    const ApiResponse user = co_await apiRequest(std::move(login), QStringLiteral("/login"), false);
    MyApp::instance()->provider<UserProvider>()->setUser(UserRes::fromJson(user.data.toObject()));
    CourseDetailsProvider* details = MyApp::instance()->provider<CourseDetailsProvider>();
    co_await details->getCourseDetailsTask(1, 1, 1);
    if (details->videos()->rowCount() == 0)
        qFatal("the first topic has no lesson");
    co_return details->videos()->records().first();
}

// One download of the lesson through the holder; true when it was stored.
bool download(VideoDownloadProvider& downloads, const CourseVideo& lesson, const QString& address)
{
    bool ended = false, stored = false;
    // Connected before the task starts, so that an end signalled straight away is not missed. The
    // lambda writes to locals of this function, which is why the connection is cut before
    // returning.
    const auto connection = QObject::connect(&downloads, &VideoDownloadProvider::downloadEnded, [&](bool done) {
        ended = true;
        stored = done;
    });
    downloads.askPermissionTask(1, lesson, QStringLiteral("720"), 1, 1, address);
    // WaitForMoreEvents sleeps until something arrives instead of spinning, which would take
    // processor time from the transfer being measured. The loop ends on a failure as well as on a
    // success.
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(connection);
    return stored;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    heaptuning::apply();
    if (qEnvironmentVariableIsEmpty("QOR_SERVICE_BIN"))
        qputenv("QOR_SERVICE_BIN", QOR_SERVICE_PROGRAM);
    // Declared before the service, hence destroyed after it: the folder is removed once the
    // service object is gone.
    QTemporaryDir root;
    paths::setRoot(root.path());

    QorService service({"--seed", "demo", "--enable-faults"});
    if (!service.isRunning())
        qFatal("%s", qPrintable(service.error()));
    makeBigLesson(service);
    Config::instance()->load({"--base-url", service.baseUrl(), "--client-key", service.clientKey()}, {}, nullptr);
    ApiClient::instance()->configureClient();

    const CourseVideo lesson = QCoro::waitFor(signInAndFindLesson());
    VideoDownloadProvider* downloads = MyApp::instance()->provider<VideoDownloadProvider>();
    downloads->configureClient();
    const QString address = service.origin() + kPath;
    // The ids and the quality have to match those that download() passes to askPermissionTask, or
    // the size checks below would look at another file.
    const QString target = VideoDownloadProvider::storedPath(1, lesson, QStringLiteral("720"), 1, 1);
    const QString curlTarget = root.filePath(QStringLiteral("curl-copy.mp4"));
    paths::ensure(paths::documents());

    std::vector<double> qorMs, curlMs, curlSyncMs;
    // At least seven runs: 3 gives 7, 12 gives 12, and text that is no number reads as 0 and gives
    // 7.
    const int runs = argc > 1 ? std::max(7, atoi(argv[1])) : 7;
    for (int run = -1; run < runs; ++run) { // run -1 warms the page cache
        QFile::remove(target);
        QElapsedTimer clock;
        clock.start();
        if (!download(*downloads, lesson, address) || QFileInfo(target).size() != kSize)
            qFatal("the download is incomplete");
        const double ms = clock.nsecsElapsed() / 1e6;
        QFile::remove(target);

        const double curlElapsed = curlDownloadMs(address, curlTarget, kSize);
        // For reference: curl's copy on the disk, as ours is before it takes its name.
        clock.restart();
        QProcess sync;
        sync.start(QStringLiteral("sync"), {QStringLiteral("-d"), curlTarget});
        sync.waitForFinished(-1);
        const double curlSynced = curlElapsed + clock.nsecsElapsed() / 1e6;
        QFile::remove(curlTarget);
        if (run >= 0) {
            std::printf("run %d  VideoDownloadProvider %.1f ms   curl -o %.1f ms (then sync -d: %.1f ms)\n", run, ms,
                        curlElapsed, curlSynced);
            qorMs.push_back(ms);
            curlMs.push_back(curlElapsed);
            curlSyncMs.push_back(curlSynced);
        }
    }

    // Cut at half way, then resumed.
    if (!service.cutAfter(kPath, kSize / 2))
        qFatal("cannot arm the cut");
    if (download(*downloads, lesson, address))
        qFatal("the cut download was stored");
    // Has to be read between the two downloads, because the second one goes on from this partial
    // file and renames it when complete.
    const qint64 partial = QFileInfo(FileDownload::partialPath(target)).size();
    if (!download(*downloads, lesson, address) || QFileInfo(target).size() != kSize)
        qFatal("the resumed download is incomplete");
    // Two halves of 262,144,000 bytes add up to the file's size, a ratio of 1.0; a second request
    // that started again from zero would bring it to 1.5.
    qint64 sent = 0;
    const QJsonArray requests = service.requests(kPath, 2);
    for (const QJsonValue& request : requests)
        sent += request[QStringLiteral("bytes_sent")].toInteger();

    const double mb = kSize / double(1 << 20);
    // With a median of 250 ms the rate is 500 / 0.25 = 2000 MB/s.
    const double qorRate = mb / (median(qorMs) / 1000), curlRate = mb / (median(curlMs) / 1000);
    std::printf("500 MB lesson over loopback, %d pairs alternated\n", runs);
    std::printf("  VideoDownloadProvider: median %.1f ms, %.0f MB/s\n", median(qorMs), qorRate);
    std::printf("  curl -o:               median %.1f ms, %.0f MB/s\n", median(curlMs), curlRate);
    std::printf("  curl -o, sync -d:      median %.1f ms (reference: our copy reaches the disk before its rename;\n"
                "                         throughput against it %.3f)\n",
                median(curlSyncMs), median(curlSyncMs) / median(qorMs));
    std::printf("  cut at %lld bytes, kept %lld; the service sent %lld bytes in %lld requests for a %lld-byte file\n",
                kSize / 2, partial, sent, qint64(requests.size()), kSize);
    // Both rates cover the same size, so the ratio equals curl's median time over ours: 0.8 allows
    // 1.25 times curl's time.
    std::printf("bench videodownload.throughput ratio=%.3f target>=0.8\n", qorRate / curlRate);
    std::printf("bench videodownload.resumed_bytes ratio=%.3f target<=1.05\n", double(sent) / double(kSize));
    QFile::remove(target);
    return 0;
}

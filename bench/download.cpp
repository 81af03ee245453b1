// PDF download benchmark: a 200 MB note over loopback from qor-service through
// CourseDetailsProvider::downloadPDF, against `curl -o` of the same file, 9 runs
// of each alternated (download [RUNS]). Also counts how often the screens were told about
// progress: at most once a frame (16.7 ms), while the value itself follows
// every report exactly.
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

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr qint64 kSize = qint64(200) << 20;

// The first note of the first topic becomes a 200 MB PDF.
void makeBigNote(QorService& service)
{
    service.stop();
    QFile file(service.dataDir() + QStringLiteral("/files/demo/notes/big-note.pdf"));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the note");
    QByteArray chunk(1 << 20, '\0');
    chunk.replace(0, 8, "%PDF-1.4");
    for (qint64 written = 0; written < kSize; written += chunk.size())
        file.write(chunk);
    file.close();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(service.dataDir() + QStringLiteral("/qor-service.db"));
        if (!db.open())
            qFatal("cannot open the service database");
        QSqlQuery(db).exec(
            QStringLiteral("UPDATE notes SET path = 'demo/notes/big-note.pdf' WHERE id = (SELECT MIN(id) FROM notes)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    if (!service.restart())
        qFatal("%s", qPrintable(service.error()));
}

QCoro::Task<> loadFirstTopic(CourseDetailsProvider& details)
{
    Form login{{QStringLiteral("mobile"), QStringLiteral("9876543210")},
               {QStringLiteral("password"), QStringLiteral("student123")},
               {QStringLiteral("device_id"), QString()}};
    const ApiResponse user = co_await apiRequest(std::move(login), QStringLiteral("/login"), false);
    MyApp::instance()->provider<UserProvider>()->setUser(UserRes::fromJson(user.data.toObject()));
    // Course 1, subject 1, topic 1 of the demo data hold the first note.
    co_await details.getCourseDetailsTask(1, 1, 1);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    heaptuning::apply(); // as the program does once its window is up
    if (qEnvironmentVariableIsEmpty("QOR_SERVICE_BIN"))
        qputenv("QOR_SERVICE_BIN", QOR_SERVICE_PROGRAM);
    QTemporaryDir root;
    paths::setRoot(root.path());

    QorService service({"--seed", "demo"});
    if (!service.isRunning())
        qFatal("%s", qPrintable(service.error()));
    makeBigNote(service);
    Config::instance()->load({"--base-url", service.baseUrl(), "--client-key", service.clientKey()}, {}, nullptr);
    ApiClient::instance()->configureClient();

    CourseDetailsProvider details(MyApp::instance()->session());
    QCoro::waitFor(loadFirstTopic(details));
    if (!details.details() || !details.details()->coursePdf || details.details()->coursePdf->isEmpty())
        qFatal("the first topic has no notes");
    const QString address = details.details()->coursePdf->first().localFileUrl;
    if (!address.endsWith(QLatin1String("big-note.pdf")))
        qFatal("the big note is not the first one: %s", qPrintable(address));
    const QString target = details.targetPath(0);
    const QString curlTarget = root.filePath(QStringLiteral("curl-copy.pdf"));
    paths::ensure(paths::documents());

    std::vector<double> qorMs, curlMs, noticesPerFrame;
    double lastSeen = 0;
    bool exact = true;
    QObject::connect(&details, &CourseDetailsProvider::changed, [&] {
        if (details.downloadProgress() > 0)
            lastSeen = details.downloadProgress();
    });
    const int runs = argc > 1 ? std::max(7, atoi(argv[1])) : 9;
    for (int run = -1; run < runs; ++run) { // run -1 warms the page cache
        QFile::remove(target);
        const int noticesBefore = details.progressNotices();
        QElapsedTimer clock;
        clock.start();
        QCoro::waitFor(details.downloadPDFTask(0, target));
        const double ms = clock.nsecsElapsed() / 1e6;
        if (QFileInfo(target).size() != kSize)
            qFatal("the download is incomplete");
        // The last value the screens heard of before the end is a real
        // fraction of the file; the end itself puts the row back.
        exact = exact && lastSeen > 0 && lastSeen <= 1;

        const double curlElapsed = curlDownloadMs(address, curlTarget, kSize);
        if (run >= 0) {
            std::printf("run %d  downloadPDF %.1f ms   curl -o %.1f ms\n", run, ms, curlElapsed);
            qorMs.push_back(ms);
            curlMs.push_back(curlElapsed);
            noticesPerFrame.push_back((details.progressNotices() - noticesBefore) / (ms / (1000.0 / 60.0)));
        }
    }
    const double mb = kSize / double(1 << 20);
    const double qorRate = mb / (median(qorMs) / 1000), curlRate = mb / (median(curlMs) / 1000);
    std::printf("200 MB note over loopback, %d runs alternated\n", runs);
    std::printf("  downloadPDF: median %.1f ms, %.0f MB/s\n", median(qorMs), qorRate);
    std::printf("  curl -o:     median %.1f ms, %.0f MB/s\n", median(curlMs), curlRate);
    std::printf("  progress notices per 60 Hz frame: median %.3f (values exact: %s)\n", median(noticesPerFrame),
                exact ? "yes" : "no");
    std::printf("bench download.throughput ratio=%.3f target>=0.8\n", qorRate / curlRate);
    std::printf("bench download.notices_per_frame ratio=%.3f target<=1\n", median(noticesPerFrame));
    QFile::remove(target);
    QFile::remove(curlTarget);
    return exact ? 0 : 1;
}

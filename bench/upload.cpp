// Answer-copy upload benchmark: a 100 MB PDF through TestProvider::uploadAnswer
// to qor-service over loopback, against `curl -F` of the same file to the same
// address, runs alternated (upload [RUNS], at least 7). Also the program's peak
// resident memory during each upload against its resident memory before it:
// the copy is streamed from disk, never held whole.
#include "api/apiclient.h"
#include "core/config.h"
#include "core/paths.h"
#include "exams/testprovider.h"
#include "exams/testrows.h"
#include "median.h"
#include "root/myapp.h"
#include "session/userprovider.h"
#include "support/qorservice.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// 104,857,600 bytes, a whole number of the 1 MiB chunks written below. The 64-bit type also leaves
// room for the doubled size given to the service.
constexpr qint64 kSize = qint64(100) << 20;

// "VmRSS" or "VmHWM" of this process, in kB.
qint64 statusKb(const char* key)
{
    // Gives -1 when the file cannot be opened or has no such line.
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // For a line "VmRSS:   1234 kB" this skips the key and its colon, trims the blanks and
        // takes the first word, 1234.
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Starts the peak ("VmHWM") again from the present resident size.
void resetPeak()
{
    // Without the reset VmHWM would keep the highest size since the process began, and one early
    // peak would hide those of all later runs.
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (!file.open(QIODevice::WriteOnly) || file.write("5") != 1)
        qFatal("cannot reset the peak resident size");
}

// Needs the configured client, and has to finish before main lists the tests and reads the
// session's token.
QCoro::Task<> signIn()
{
    Form login{{QStringLiteral("mobile"), QStringLiteral("9876543210")},
               {QStringLiteral("password"), QStringLiteral("student123")},
               {QStringLiteral("device_id"), QString()}};
    const ApiResponse user = co_await apiRequest(std::move(login), QStringLiteral("/login"), false);
    MyApp::instance()->provider<UserProvider>()->setUser(UserRes::fromJson(user.data.toObject()));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // A path already in the environment wins over the built-in one. It is set before the service
    // object is made.
    if (qEnvironmentVariableIsEmpty("QOR_SERVICE_BIN"))
        qputenv("QOR_SERVICE_BIN", QOR_SERVICE_PROGRAM);
    QTemporaryDir root;
    paths::setRoot(root.path());

    // Twice the copy's size, because the form's other fields and part headers make the request
    // larger than the file alone.
    QorService service({"--seed", "demo", "--max-upload", QString::number(2 * kSize)});
    if (!service.isRunning())
        qFatal("%s", qPrintable(service.error()));
    // The address and key come from the running service, so the order is fixed: start it, load the
    // configuration, configure the client, sign in.
    Config::instance()->load({"--base-url", service.baseUrl(), "--client-key", service.clientKey()}, {}, nullptr);
    ApiClient::instance()->configureClient();
    QCoro::waitFor(signIn());

    TestProvider* tests = MyApp::instance()->provider<TestProvider>();
    QCoro::waitFor(tests->getAllTestDataTask(QStringLiteral("live")));
    std::optional<AllTestRes> written;
    // Keeps the last match, not the first. The test must have no submission yet, so that the
    // warm-up run can store its copy.
    for (const AllTestRes& test : tests->testList().value_or(QList<AllTestRes>()))
        if (!test.isObjective() && test.alreadySubmitted == 0)
            written = test;
    if (!written)
        qFatal("no live written test takes a copy");

    const QString copy = root.filePath(QStringLiteral("copy.pdf"));
    {
        // The inner block closes the file, and so flushes it, before either side reads it.
        QFile file(copy);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the copy");
        QByteArray chunk(1 << 20, 'x');
        // The header replaces nine bytes with nine, so the chunk stays exactly 1 MiB and 100
        // writes make the full size. The header recurs in each chunk.
        chunk.replace(0, 9, "%PDF-1.4\n");
        for (qint64 written = 0; written < kSize; written += chunk.size())
            file.write(chunk);
    }
    const QString token = MyApp::instance()->session()->token();
    const Form form = TestRows::uploadForm(token, *written, copy);
    // The same fields for curl, in the same order.
    QStringList curlArgs{QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-H"),
                         QStringLiteral("Authorization: ") + service.clientKey()};
    for (const Form::Part& part : form.parts()) {
        // A part with a file becomes name=@path with its type, which makes curl read that file;
        // any other part becomes name=text.
        curlArgs << QStringLiteral("-F")
                 << (part.filePath
                         ? part.name + QStringLiteral("=@") + *part.filePath + QStringLiteral(";type=application/pdf")
                         : part.name + QLatin1Char('=') + part.text);
    }
    curlArgs << service.baseUrl() + QStringLiteral("/exam-save-copy");

    std::vector<double> qorMs, curlMs, memoryRatios;
    // Without an argument there are 9 runs; anything below 7, or not a number, gives 7.
    const int runs = argc > 1 ? std::max(7, atoi(argv[1])) : 9;
    // Run -1 warms the page cache; the first copy is stored, every later one
    // is read whole by the service and then refused as a second copy.
    for (int run = -1; run < runs; ++run) {
        // The order matters: resident size first, then the reset, the upload, and the peak before
        // curl is started, so that handling the child process does not count.
        const qint64 before = statusKb("VmRSS");
        resetPeak();
        QElapsedTimer clock;
        clock.start();
        QCoro::waitFor(tests->uploadAnswerTask(form));
        const double ms = clock.nsecsElapsed() / 1e6;
        const qint64 peak = statusKb("VmHWM");

        // Curl's time includes starting its process, which the upload from this process does not
        // have.
        clock.restart();
        QProcess curl;
        curl.start(QStringLiteral("curl"), curlArgs);
        curl.waitForFinished(-1);
        const double curlElapsed = clock.nsecsElapsed() / 1e6;
        // Without its fail option curl exits with 0 even when the server answers with an error
        // status, so a refused second copy does not stop the run.
        if (curl.exitCode() != 0)
            qFatal("curl failed: %s", curl.readAllStandardError().constData());
        if (run >= 0) {
            std::printf("run %d  uploadAnswer %.1f ms (resident %lld kB before, peak %lld kB)   curl -F %.1f ms\n", run,
                        ms, static_cast<long long>(before), static_cast<long long>(peak), curlElapsed);
            qorMs.push_back(ms);
            curlMs.push_back(curlElapsed);
            // From 60,000 kB, a peak of 66,000 kB gives 1.10; holding the whole copy would add
            // about 102,400 kB and give 2.7.
            memoryRatios.push_back(double(peak) / double(before));
        }
    }
    const double mb = kSize / double(1 << 20);
    // A median of 500 ms gives 100 / 0.5 = 200 MB/s. Both sides send the same size, so the ratio
    // of rates equals curl's median time over the upload's.
    const double qorRate = mb / (median(qorMs) / 1000), curlRate = mb / (median(curlMs) / 1000);
    std::printf("100 MB answer copy over loopback, %d runs alternated\n", runs);
    std::printf("  uploadAnswer: median %.1f ms, %.0f MB/s\n", median(qorMs), qorRate);
    std::printf("  curl -F:      median %.1f ms, %.0f MB/s\n", median(curlMs), curlRate);
    // Higher is better here, unlike the memory ratio below.
    std::printf("bench upload.throughput ratio=%.3f target>=0.8\n", qorRate / curlRate);
    std::printf("bench upload.peak_memory ratio=%.3f target<=1.2\n", median(memoryRatios));
    return 0;
}

// qor-service benchmark: wrk with 16 connections, 7 alternated pairs of 3 s runs, on
//  - POST /backend/api/v1/user-courses as the client sends it (multipart form with the demo
//    student's token, the client key in Authorization), and
//  - GET of a small picture below /files/, the baseline: the same server and connections
//    without a form, a session or the database.
// Prints wrk's figures for every run, the medians, and one line per target (the
// ratio of the medians; p99 against its fixed 20 ms budget).
#include "median.h"
#include "support/qorservice.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Measures the service from outside by running wrk as a child process, once per figure. The
// requests are first made through Qt: a login yields the token, and one course request proves that
// the form is answered with data. That same form is then written into a Lua script for wrk, whose
// done hook prints a single line that is parsed back into Figures. The picture and the course runs
// take turns, and their figures are gathered in vectors for the medians at the end.
constexpr int connections = 16;
constexpr int seconds = 3;
constexpr int pairs = 7;
// Serves both as the URL path below the service's origin and as the file's path below its data
// directory.
const QString picture = QStringLiteral("/files/demo/people/9876543210.jpg");

// The result of one wrk run, converted from wrk's microseconds to seconds and milliseconds.
struct Figures
{
    qint64 requests = 0;
    double rps = 0;
    double p50Ms = 0, p99Ms = 0;
    // The sum of wrk's connect, read, write, status and timeout errors.
    qint64 errors = 0;
};

// A Lua string literal of any bytes.
QByteArray luaString(const QByteArray& bytes)
{
    QByteArray quoted = "\"";
    for (const char c : bytes) {
        // Bytes outside printable ASCII become a decimal escape padded to three digits, because
        // Lua reads up to three: CR before the digit 5 must be \0135, as \135 would be another
        // byte. Where char is signed, bytes from 128 up are negative and reach the last branch
        // too; the cast to uchar turns them back into 128 to 255.
        if (c == '"' || c == '\\')
            quoted += '\\' + QByteArray(1, c);
        else if (c >= 32 && c < 127)
            quoted += c;
        else
            quoted += QStringLiteral("\\%1").arg(uint(uchar(c)), 3, 10, QLatin1Char('0')).toLatin1(); // \ddd
    }
    return quoted + '"';
}

// wrk's own report of a run, as one line its done() hook prints.
const char* const report = R"LUA(
done = function(summary, latency, requests)
  local e = summary.errors
  io.write(string.format("figures %d %d %d %d %d\n", summary.requests, summary.duration,
    e.connect + e.read + e.write + e.status + e.timeout, latency:percentile(50), latency:percentile(99)))
end
)LUA";

// An empty script leaves just the done hook, and wrk then sends its default GET. The call blocks
// until wrk has ended.
Figures runWrk(const QString& url, const QByteArray& script, int duration)
{
    // The process id keeps two benchmarks running at once from overwriting each other's script.
    QFile file(
        QDir::temp().filePath(QStringLiteral("qor-bench-service-%1.lua").arg(QCoreApplication::applicationPid())));
    if (!file.open(QIODevice::WriteOnly) || file.write(script + report) < 0)
        qFatal("cannot write the wrk script");
    // Closing flushes the script to disk before wrk reads it.
    file.close();
    QProcess wrk;
    wrk.start(QStringLiteral("wrk"),
              {QStringLiteral("-t2"), QStringLiteral("-c%1").arg(connections), QStringLiteral("-d%1s").arg(duration),
               QStringLiteral("-s"), file.fileName(), url});
    // Allows 30 s beyond the run itself, so 33,000 ms for a 3 s run.
    if (!wrk.waitForFinished((duration + 30) * 1000) || wrk.exitCode() != 0)
        qFatal("wrk failed: %s", wrk.readAllStandardError().constData());
    file.remove();
    const QString output = QString::fromUtf8(wrk.readAllStandardOutput());
    // wrk prints its usual report to the same stream, so the line is searched for within the
    // output.
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("figures (\\d+) (\\d+) (\\d+) (\\d+) (\\d+)")).match(output);
    if (!match.hasMatch())
        qFatal("no figures from wrk: %s", qPrintable(output));
    Figures figures;
    figures.requests = match.captured(1).toLongLong();
    // Uses the duration wrk measured, not the one asked for: 30,000 requests in 3,000,000
    // microseconds are 10,000 per second.
    figures.rps = double(figures.requests) / (match.captured(2).toDouble() / 1e6);
    figures.errors = match.captured(3).toLongLong();
    figures.p50Ms = match.captured(4).toDouble() / 1000;
    figures.p99Ms = match.captured(5).toDouble() / 1000;
    return figures;
}

void print(const char* name, const Figures& f)
{
    std::printf("  %-36s %8lld requests  %9.1f requests/s  p50 %6.2f ms  p99 %6.2f ms  %lld errors\n", name,
                static_cast<long long>(f.requests), f.rps, f.p50Ms, f.p99Ms, static_cast<long long>(f.errors));
}

// POSTs `body` to `url` and answers the reply's JSON.
QJsonObject post(QNetworkAccessManager& network, const QString& url, const QByteArray& type, const QByteArray& body,
                 const QString& key)
{
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, type);
    request.setRawHeader("Authorization", key.toUtf8());
    QNetworkReply* reply = network.post(request, body);
    // A local event loop makes the asynchronous request synchronous; finished cannot be missed, as
    // it is connected before the loop runs.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Only schedules the deletion for a later event loop, so the reply can still be read on the
    // next line. A body that is not a JSON object gives an empty object, which the callers notice
    // by the missing data.
    reply->deleteLater();
    return QJsonDocument::fromJson(reply->readAll()).object();
}

// The boundary must equal the one in the Content-Type header and must not occur in a value, since
// values are inserted unchanged.
QByteArray multipart(const QByteArray& boundary, const QList<std::pair<QByteArray, QByteArray>>& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields)
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    return body + "--" + boundary + "--\r\n";
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Checked first, before a service is started in vain.
    if (QStandardPaths::findExecutable(QStringLiteral("wrk")).isEmpty())
        qFatal("wrk is not installed (scripts/setup-deps installs it)");
    if (qEnvironmentVariableIsEmpty("QOR_SERVICE_BIN"))
        qputenv("QOR_SERVICE_BIN", QOR_SERVICE_PROGRAM);
    QorService service({QStringLiteral("--seed"), QStringLiteral("demo")});
    if (!service.isRunning())
        qFatal("%s", qPrintable(service.error()));

    QNetworkAccessManager network;
    const QByteArray boundary = "qorBenchBoundary7MA4YWxkTrZu0gW";
    const QByteArray type = "multipart/form-data; boundary=" + boundary;
    const QJsonObject signedIn
        = post(network, service.baseUrl() + QStringLiteral("/login"), type,
               multipart(boundary, {{"mobile", "9876543210"}, {"password", "student123"}, {"device_id", ""}}),
               service.clientKey());
    // A missing key at either level ends as an empty string, so one test covers every kind of
    // failed login.
    const QByteArray token = signedIn.value(QStringLiteral("data"))[QStringLiteral("token")].toString().toUtf8();
    if (token.isEmpty())
        qFatal("the demo student could not sign in");
    // Built once and used for both the trial request and the load, so what was checked is what is
    // measured.
    const QByteArray courses = multipart(boundary, {{"payment_mode", ""}, {"token", token}});
    const QJsonArray held
        = post(network, service.baseUrl() + QStringLiteral("/user-courses"), type, courses, service.clientKey())
              .value(QStringLiteral("data"))
              .toArray();
    if (held.isEmpty())
        qFatal("/user-courses answered no courses");

    // The form holds quotes and line breaks, so each value passes through luaString to stay a
    // valid Lua literal.
    const QByteArray coursesScript = "wrk.method = \"POST\"\nwrk.body = " + luaString(courses)
        + "\nwrk.headers[\"Content-Type\"] = " + luaString(type)
        + "\nwrk.headers[\"Authorization\"] = " + luaString(service.clientKey().toUtf8()) + "\n";
    const QString coursesUrl = service.baseUrl() + QStringLiteral("/user-courses");
    const QString pictureUrl = service.origin() + picture;

    // The courses' byte count is that of the list put back into a compact data object, not of the
    // reply as received; the picture's is read from disk.
    std::printf(
        "qor-service: wrk -t2 -c%d, %d s each, %d pairs alternated; /user-courses answers %lld courses "
        "(%lld bytes), the picture is %lld bytes\n",
        connections, seconds, pairs, static_cast<long long>(held.size()),
        static_cast<long long>(QJsonDocument(QJsonObject{{"data", held}}).toJson(QJsonDocument::Compact).size()),
        static_cast<long long>(QFileInfo(service.dataDir() + picture).size()));
    // A short warm-up of each, not counted: statements prepared, files in the page cache.
    runWrk(pictureUrl, {}, 2);
    runWrk(coursesUrl, coursesScript, 2);
    std::vector<double> fileRps, formRps, formP99, ratios;
    qint64 errors = 0;
    // Running the two back to back lets a slow spell of the machine weigh on both sides of a pair.
    for (int pair = 0; pair < pairs; ++pair) {
        const Figures file = runWrk(pictureUrl, {}, seconds);
        const Figures form = runWrk(coursesUrl, coursesScript, seconds);
        std::printf("pair %d\n", pair + 1);
        print(qPrintable(QStringLiteral("GET %1").arg(picture)), file);
        print("POST /backend/api/v1/user-courses", form);
        fileRps.push_back(file.rps);
        formRps.push_back(form.rps);
        formP99.push_back(form.p99Ms);
        // Kept per pair to show the spread; the target line divides the medians instead, so the
        // two can differ slightly.
        ratios.push_back(form.rps / file.rps);
        errors += file.errors + form.errors;
    }
    std::printf("medians: picture %.1f requests/s, courses %.1f requests/s (p99 %.2f ms); "
                "ratio per pair: median %.3f, min %.3f, max %.3f\n",
                median(fileRps), median(formRps), median(formP99), median(ratios),
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    // Errors do not stop the benchmark or alter its exit code.
    if (errors > 0)
        std::printf("note: wrk counted errors; the figures are suspect\n");

    std::printf("bench service.rps ratio=%.3f target>=0.5\n", median(formRps) / median(fileRps));
    // The budget is the divisor: a median p99 of 10 ms gives 0.5, and anything above 20 ms exceeds
    // 1.
    std::printf("bench service.p99 ratio=%.3f target<=1\n", median(formP99) / 20.0);
    return 0;
}

// Request layer benchmark.
//  1. 1,000 sequential apiRequest()s of "/user-courses" (no progress dialog)
//     against qor-service on loopback, and the same 1,000 posts made with a bare
//     QNetworkAccessManager, alternated in blocks of 50 in one run.
//  2. Reading a 10,000-course envelope into records, against
//     QJsonDocument::fromJson alone on the same bytes, alternated.
// Prints the raw figures and one line per target.
#include "api/apiclient.h"
#include "core/config.h"
#include "core/heaptuning.h"
#include "courses/usercoursesres.h"
#include "median.h"
#include "support/qorservice.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Sends the posts strictly one after another: the next form is built only when the co_await has
// answered. The result is the whole block's time in nanoseconds, the building of the forms
// included. `token` is taken by value, so the coroutine holds its own copy while it is suspended.
QCoro::Task<qint64> layerBlock(int count, QString token)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        // Built before the co_await: g++ 12 cannot keep string literals of a
        // braced list in the coroutine frame.
        Form form{{QStringLiteral("payment_mode"), QString()}, {QStringLiteral("token"), token}};
        const ApiResponse r = co_await apiRequest(std::move(form), QStringLiteral("/user-courses"), false);
        if (!r.status)
            qFatal("apiRequest failed: %s", qPrintable(r.messageText()));
    }
    co_return clock.nsecsElapsed();
}

// The counterpart of layerBlock with the same two fields, posted without the request layer.
// `network` is the one parameter held by reference, so it has to outlive the coroutine;
// benchRequests keeps it in a local and waits for each block.
QCoro::Task<qint64> bareBlock(QNetworkAccessManager& network, int count, QString url, QByteArray key, QString token)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        // On the heap because post() only borrows the body and reads from it while the upload
        // runs. Once the reply exists it becomes the body's parent, and the two are deleted
        // together.
        auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const auto& [name, value] :
             {std::pair{QStringLiteral("payment_mode"), QString()}, std::pair{QStringLiteral("token"), token}}) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"").arg(name));
            part.setBody(value.toUtf8());
            body->append(part);
        }
        QNetworkRequest request{QUrl(url)};
        request.setRawHeader("Authorization", key);
        QNetworkReply* reply = network.post(request, body);
        body->setParent(reply);
        co_await reply;
        // Reading the body belongs to the measured work, and an empty one ends the run just as a
        // network error does.
        if (reply->error() != QNetworkReply::NoError || reply->readAll().isEmpty())
            qFatal("bare post failed: %s", qPrintable(reply->errorString()));
        // Takes effect when control is back in the event loop, not here, in the middle of resuming
        // from this very reply.
        reply->deleteLater();
    }
    co_return clock.nsecsElapsed();
}

// Every third course, starting with the first, has null for its validity and remaining days, so
// the reading meets both kinds of value. For example i = 3 gives id 4 with two nulls, and i = 4
// gives id 5 with 365 and 104.
QByteArray courseEnvelope(int courses)
{
    QJsonArray data;
    for (int i = 0; i < courses; ++i) {
        data.append(QJsonObject{{"id", i + 1},
                                {"title", QStringLiteral("Course %1: algebra, geometry and more").arg(i + 1)},
                                {"course_validity", i % 3 ? QJsonValue(365) : QJsonValue()},
                                {"remaning_days", i % 3 ? QJsonValue(100 + i % 200) : QJsonValue()},
                                {"image", QStringLiteral("https://example.com/files/courses/%1.png").arg(i + 1)}});
    }
    return QJsonDocument(QJsonObject{{"status", true}, {"message", "Courses"}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

// Part 1; returns the ratio of the layer's time to the bare posts' time.
double benchRequests()
{
    QorService service({"--seed", "demo"});
    if (!service.isRunning())
        qFatal("%s", qPrintable(service.error()));
    // The service's address and key go into the configuration before the client is configured, and
    // both steps come before the login, the first request made through the layer.
    Config::instance()->load({"--base-url", service.baseUrl(), "--client-key", service.clientKey()}, {}, nullptr);
    ApiClient::instance()->configureClient();
    const ApiResponse login = QCoro::waitFor(
        apiRequest({{"mobile", "9876543210"}, {"password", "student123"}, {"device_id", {}}}, "/login", false));
    const QString token = login.data.toObject().value("token").toString();
    if (token.isEmpty())
        qFatal("the demo student could not sign in");

    // One manager serves all bare blocks, so connections it keeps open can be used again from
    // block to block.
    QNetworkAccessManager bare;
    const int total = 1000, block = 50;
    std::vector<double> layerUs, bareUs;
    qint64 layerNs = 0, bareNs = 0;
    // One warm-up block each: connections, caches.
    QCoro::waitFor(layerBlock(block, token));
    QCoro::waitFor(bareBlock(bare, block, service.baseUrl() + "/user-courses", service.clientKey().toUtf8(), token));
    // 1,000 requests in blocks of 50 make 20 rounds. Each round runs one block of either kind, so
    // a slow spell of the machine tends to fall on both.
    for (int done = 0; done < total; done += block) {
        const qint64 a = QCoro::waitFor(layerBlock(block, token));
        const qint64 b = QCoro::waitFor(
            bareBlock(bare, block, service.baseUrl() + "/user-courses", service.clientKey().toUtf8(), token));
        layerNs += a;
        bareNs += b;
        // Nanoseconds to microseconds, shared out over the block: 25,000,000 ns for 50 requests is
        // 500 us each. The printed medians are therefore taken over 20 block averages, not over
        // single requests.
        layerUs.push_back(a / 1e3 / block);
        bareUs.push_back(b / 1e3 / block);
    }
    std::printf("requests: %d apiRequest, %d bare posts, alternated in blocks of %d\n", total, total, block);
    std::printf("  apiRequest: total %.1f ms, median per request %.1f us\n", layerNs / 1e6, median(layerUs));
    std::printf("  bare QNAM:  total %.1f ms, median per request %.1f us\n", bareNs / 1e6, median(bareUs));
    // Taken from the summed times, not from the medians, so slow blocks count in full.
    return double(layerNs) / double(bareNs);
}

// Part 2; returns the ratio of reading into records to fromJson alone.
double benchRecords()
{
    const QByteArray bytes = courseEnvelope(10000);
    std::vector<double> parseMs, readMs;
    std::size_t rows = 0;
    for (int run = 0; run < 21; ++run) {
        QElapsedTimer clock;
        clock.start();
        // `alone` lives to the end of the round, so freeing it falls into neither of the two
        // timings.
        const QJsonDocument alone = QJsonDocument::fromJson(bytes);
        parseMs.push_back(clock.nsecsElapsed() / 1e6);
        if (!alone.isObject())
            qFatal("the envelope does not parse");

        clock.restart();
        // Parses the same bytes again before reading the records, so the time holds one full
        // parse. A ratio of 2 thus means that making the records cost as much as the parse.
        const ApiResponse envelope = ApiResponse::fromJson(QJsonDocument::fromJson(bytes).object());
        const QList<UserCoursesRes> courses = userCoursesResFromJson(envelope.data);
        readMs.push_back(clock.nsecsElapsed() / 1e6);
        rows = courses.size();
    }
    std::printf("records: %zu courses, %lld bytes, 21 runs alternated\n", rows, static_cast<long long>(bytes.size()));
    std::printf("  fromJson alone: median %.2f ms\n", median(parseMs));
    std::printf("  into records:   median %.2f ms\n", median(readMs));
    return median(readMs) / median(parseMs);
}

} // namespace

// "api requests" or "api records" runs one part alone (for profiling).
int main(int argc, char** argv)
{
    // As the program does before its first window.
    if (!heaptuning::apply())
        std::printf("note: the heap settings of the program could not be applied\n");
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("QOR_SERVICE_BIN"))
        qputenv("QOR_SERVICE_BIN", QOR_SERVICE_PROGRAM);
    const QStringList parts = app.arguments().mid(1);
    // Without arguments both parts run. With arguments only the parts named run, and a word that
    // is neither name selects nothing.
    const bool requests = parts.isEmpty() || parts.contains(QStringLiteral("requests"));
    const bool records = parts.isEmpty() || parts.contains(QStringLiteral("records"));

    const double requestRatio = requests ? benchRequests() : 0;
    const double readRatio = records ? benchRecords() : 0;
    if (requests)
        std::printf("bench api.requests ratio=%.3f target<=1.15\n", requestRatio);
    if (records)
        std::printf("bench api.records ratio=%.3f target<=2\n", readRatio);
    // The targets are only printed: a ratio above its target does not change the exit code, while
    // a failed request or parse ends the run earlier through qFatal.
    return 0;
}

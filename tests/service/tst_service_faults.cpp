// Fault injection, malformed requests, the upload limit and shutdown.
#include "servicetest.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

#include <future>
#include <thread>

using namespace servicetest;

// Runs the service as a separate instance with fault injection enabled and checks what an HTTP
// client sees when replies fail, stall, are cut short or are refused. Most tests share one
// service: they arm a fault on a path, send requests until it is used up, then send a normal
// request to show that the service has recovered. Faults armed on one path are consumed in the
// order they were armed, and cleanup() clears leftovers so that a failed test can't affect the
// next. Tests that stop the service, read its log or need other options start their own instance.
// Where a request must be in flight while the service stops, it runs on a second thread that is
// joined only after the stop.
class ServiceFaultsTest : public QObject
{
    Q_OBJECT

    QorService service{{"--enable-faults"}};

    // Doubles as the probe for a healthy service. With an empty token the endpoint still answers
    // HTTP 200, with the message "User token not available", so no account or sign-in is needed.
    Response banners() { return Api(service).post("/banners", {field("token", "")}); }

    // Tests the shape of a reply and not its outcome: a refusal with a false status passes too. A
    // status sent as a string, a missing status or an HTTP error does not.
    static bool isEnvelope(const Response& reply) { return reply.http == 200 && reply.json.value("status").isBool(); }

    // A file of `size` bytes below the service's files folder; random bytes, or a sparse file
    // of zeros for the large ones. Answers its path below the origin.
    static QString addFile(const QorService& target, const QString& name, qint64 size, bool random = true)
    {
        // Opening with WriteOnly truncates, so data rows that use the same name replace the file
        // each time. If it can't be opened, the answer is an empty path.
        QFile file(target.dataDir() + "/files/" + name);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        if (random) {
            QByteArray bytes(size, Qt::Uninitialized);
            // The buffer is filled in whole 32-bit words, so a random file needs a size divisible
            // by four: 64 KiB gives 16384 words. With other sizes the last one to three bytes
            // would stay uninitialized.
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), int(size / 4));
            file.write(bytes);
        } else {
            // Sets the length without writing data, which keeps the 96 MiB files quick to create.
            file.resize(size);
        }
        return "/files/" + name;
    }

private slots:
    // The service is started by the member initializer, before any test runs. A failure here makes
    // Qt Test skip all the test functions, instead of each failing with an unclear connection
    // error.
    void initTestCase() { QVERIFY2(service.isRunning(), qPrintable(service.error())); }
    // Qt Test calls this after every test function and every data row, including failed ones.
    // Tests may therefore leave armed faults behind.
    void cleanup()
    {
        // An empty form; a multipart one without parts would be refused as malformed.
        httplib::Client client(service.origin().toStdString());
        const Response reply
            = Api::wrap(client.Post("/__admin/faults/clear", {{"Authorization", service.clientKey().toStdString()}}, "",
                                    "application/x-www-form-urlencoded"));
        QVERIFY(reply.status());
    }

    void faultModes_data()
    {
        // The mode is the name passed to the service, and check selects the branch of faultModes()
        // that inspects the body. Rows with an empty check compare the HTTP code alone.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("http");      // 0: no reply at all
        QTest::addColumn<QString>("check"); // what the body must be
        QTest::newRow("500") << "http-500" << 500 << "";
        QTest::newRow("201 with error") << "http-201" << 201 << "error";
        QTest::newRow("201 without error") << "http-201-empty" << 201 << "empty object";
        QTest::newRow("201 expired") << "http-201-expired" << 201 << "expired";
        QTest::newRow("not JSON") << "not-json" << 200 << "not json";
        QTest::newRow("no status") << "no-status" << 200 << "no status";
        QTest::newRow("wrong types") << "bad-types" << 200 << "string status";
        QTest::newRow("expired session") << "expired" << 200 << "expired";
        QTest::newRow("dropped connection") << "drop" << 0 << "";
        QTest::newRow("cut-off body") << "truncate" << 0 << "";
    }
    void faultModes()
    {
        QFETCH(QString, mode);
        QFETCH(int, http);
        QFETCH(QString, check);
        // Armed for exactly one request. The message matters only to the "http-201" row, which
        // expects it back in the error value.
        QVERIFY(service.injectFault("/banners", mode, 1, 0, "Maintenance window"));
        const Response reply = banners();
        // For "drop" and "truncate" the client library reports a failed request, which shows up
        // here as code 0. A body that ends too early counts as no reply, even if its headers
        // arrived.
        QCOMPARE(reply.http, http);
        if (check == "error")
            QCOMPARE(reply.json.value("error").toString(), QStringLiteral("Maintenance window"));
        else if (check == "empty object")
            QVERIFY(reply.json.isEmpty() && reply.body == "{}");
        else if (check == "expired")
            QCOMPARE(reply.message(), QStringLiteral("User token not available"));
        else if (check == "not json")
            QVERIFY(QJsonDocument::fromJson(QByteArray::fromStdString(reply.body)).isNull());
        else if (check == "no status")
            QVERIFY(!reply.json.isEmpty() && !reply.json.contains("status"));
        else if (check == "string status")
            QVERIFY(reply.json.value("status").isString());
        // The fault was used up.
        QVERIFY(isEnvelope(banners()));
    }

    void delayedReply()
    {
        QVERIFY(service.injectFault("/banners", "delay", 1, 1500));
        QElapsedTimer timer;
        timer.start();
        const Response reply = banners();
        // The bound is 100 ms below the 1500 ms delay, to allow for timer inaccuracy. The second
        // request must take under 1000 ms, which it could not if the delay were applied again.
        QVERIFY(timer.elapsed() >= 1400);
        QVERIFY(isEnvelope(reply));
        timer.restart();
        banners();
        QVERIFY(timer.elapsed() < 1000);
    }

    // The rate holds for whole files, ranges and API replies alike; the bytes are unchanged.
    void throttledReplies_data()
    {
        // The file rows are sized to take about two seconds: 65536 bytes at 32768 per second, or
        // bytes 1000 to 33767, which are 32768 bytes, at 16384 per second. A length of -1 means
        // the size isn't compared, as for two ranges, where part headers add to the 16384 bytes of
        // data.
        QTest::addColumn<QString>("path"); // "file" for a 64 KiB file
        QTest::addColumn<QString>("range");
        QTest::addColumn<int>("rate"); // bytes per second
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("length"); // of the body
        QTest::newRow("whole file") << "file"
                                    << "" << 32 * 1024 << 200 << 64 * 1024;
        QTest::newRow("one range") << "file"
                                   << "bytes=1000-33767" << 16 * 1024 << 206 << 32 * 1024;
        QTest::newRow("two ranges") << "file"
                                    << "bytes=0-8191,40000-48191" << 8 * 1024 << 206 << -1;
        QTest::newRow("API reply") << "/banners"
                                   << "" << 30 << 200 << -1;
    }
    void throttledReplies()
    {
        QFETCH(QString, path);
        QFETCH(QString, range);
        QFETCH(int, rate);
        QFETCH(int, status);
        QFETCH(int, length);
        // Swaps the placeholder for the real path. The "/files/" prefix then makes fetch() use a
        // GET with the range header, while any other path goes through banners().
        if (path == "file")
            path = addFile(service, "throttled.bin", 64 * 1024);
        httplib::Headers headers;
        if (!range.isEmpty())
            headers.emplace("Range", range.toStdString());
        httplib::Client client(service.origin().toStdString());
        auto fetch = [&] {
            return path.startsWith("/files/") ? Api::wrap(client.Get(path.toStdString(), headers)) : banners();
        };
        // Fetched before anything is armed, to serve as the reference for the throttled body.
        const Response plain = fetch();
        QCOMPARE(plain.http, status);

        QVERIFY(service.throttle(path, rate));
        // Whatever comes after the throttled reply fails, so a throttle that outlived its
        // count would show.
        QVERIFY(service.injectFault(path, "http-500"));
        QElapsedTimer timer;
        timer.start();
        const Response slow = fetch();
        const qint64 elapsed = timer.elapsed();
        QCOMPARE(slow.http, status);
        if (length >= 0)
            QCOMPARE(int(slow.body.size()), length);
        // A reply with several ranges is a multipart body whose boundary can differ from one reply
        // to the next, so only single-part bodies are compared byte for byte.
        if (!range.contains(','))
            QVERIFY(slow.body == plain.body);
        // No slice leaves before the rate allows all bytes up to its end.
        const qint64 least = 1000 * qint64(slow.body.size()) / rate;
        QVERIFY2(elapsed >= least, qPrintable(QStringLiteral("%1 bytes in %2 ms").arg(slow.body.size()).arg(elapsed)));
        // The first fetch must meet the armed error, which proves that the throttle ended after
        // one reply. The second must be normal again, which proves that the error was used up too.
        QCOMPARE(fetch().http, 500);
        QCOMPARE(fetch().http, status);
    }

    void throttledDownloadEndsWhenTheClientHangsUp()
    {
        // A separate instance, because the test reads the log to learn when the service gave up on
        // the download.
        QorService logged({"--enable-faults", "--verbose"});
        QVERIFY2(logged.isRunning(), qPrintable(logged.error()));
        const QString path = addFile(logged, "huge.bin", 96 << 20, false);
        // 96 MiB at 1 MiB per second would take about 96 seconds, far longer than the 10 seconds
        // allowed for the log line below. The line can only appear in time if the service notices
        // the hang-up and stops sending.
        QVERIFY(logged.throttle(path, 1 << 20));
        httplib::Client client(logged.origin().toStdString());
        size_t received = 0;
        // Returning false from the receiver makes the client library cancel the transfer, so the
        // result is a failure even though the status was 200.
        const auto result = client.Get(path.toStdString(), [&](const char*, size_t length) {
            received += length;
            return received < 100 * 1024; // then hang up, some 90 s before the end
        });
        QVERIFY(!result);
        QVERIFY(received >= 100 * 1024);
        // Closes the connection explicitly, so that the service's next writes fail while the
        // client object still exists.
        client.stop();
        // The service writes its request line once the reply is over.
        QTRY_VERIFY_WITH_TIMEOUT(logged.log().contains("GET " + path + " -> 200"), 10000);
    }

    void stopEndsAThrottledDownload()
    {
        QorService stopping({"--enable-faults"});
        QVERIFY2(stopping.isRunning(), qPrintable(stopping.error()));
        const QString path = addFile(stopping, "huge.bin", 96 << 20, false);
        QVERIFY(stopping.throttle(path, 1 << 20));
        // Signals that the download thread has got going. A promise may be set only once, since a
        // second set_value() throws, so the flag lets only the first chunk set it; the check after
        // the request covers a download that ends without any data.
        std::promise<void> started;
        std::thread download([&] {
            httplib::Client client(stopping.origin().toStdString());
            bool first = true;
            client.Get(path.toStdString(), [&](const char*, size_t) {
                if (std::exchange(first, false))
                    started.set_value();
                return true;
            });
            if (first)
                started.set_value();
        });
        QCOMPARE(started.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
        QElapsedTimer timer;
        timer.start();
        // Stopping comes before the join. The full transfer would last about 96 seconds, so
        // joining first would wait for it, while a stop that waited for the transfer would break
        // the 5 second bound.
        QCOMPARE(stopping.stop(), 0);
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        download.join();
    }

    // A cut reply announces its whole body and hangs up after the first bytes; the kept request
    // tells how many went out, and so does the next, uncut one.
    void cutDownloads_data()
    {
        // With the 65536-byte file, "bytes=40000-" leaves 25536 bytes, of which 10000 arrive.
        // "bytes=60000-" leaves only 5536, fewer than the cut, so that reply arrives complete and
        // counts as a success.
        QTest::addColumn<QString>("range");
        QTest::addColumn<int>("first"); // where the reply's body begins in the 64 KiB file
        QTest::addColumn<int>("after"); // bytes of body before the cut
        QTest::newRow("whole file") << "" << 0 << 10000;
        QTest::newRow("range to the end") << "bytes=40000-" << 40000 << 10000;
        QTest::newRow("nothing but headers") << "" << 0 << 0;
        QTest::newRow("body shorter than the cut") << "bytes=60000-" << 60000 << 10000;
    }
    void cutDownloads()
    {
        QFETCH(QString, range);
        QFETCH(int, first);
        QFETCH(int, after);
        const int size = 64 * 1024, length = size - first;
        const QString path = addFile(service, "cut.bin", size);
        QFile stored(service.dataDir() + path);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // The file's content is random, so the expected bytes are read back from disk, starting
        // where the requested range begins.
        const std::string expected = stored.readAll().mid(first).toStdString();
        const int status = range.isEmpty() ? 200 : 206;
        httplib::Headers headers;
        if (!range.isEmpty())
            headers.emplace("Range", range.toStdString());
        httplib::Client client(service.origin().toStdString());

        QVERIFY(service.cutAfter(path, after));
        int announcedStatus = 0;
        std::string announcedLength, contentRange, body;
        // The status and headers are saved in the callback because a failed result carries no
        // response object, and most rows end in failure.
        const auto result = client.Get(
            path.toStdString(), headers,
            [&](const httplib::Response& response) {
                announcedStatus = response.status;
                announcedLength = response.get_header_value("Content-Length");
                contentRange = response.get_header_value("Content-Range");
                return true;
            },
            [&](const char* data, size_t count) {
                body.append(data, count);
                return true;
            });
        QCOMPARE(announcedStatus, status);
        // The announced length must be that of the uncut body. This is what lets the client
        // recognise the reply as incomplete.
        QCOMPARE(announcedLength, std::to_string(length));
        if (!range.isEmpty())
            QCOMPARE(QString::fromStdString(contentRange),
                     QStringLiteral("bytes %1-%2/%3").arg(first).arg(size - 1).arg(size));
        // The request succeeds only if the cut lies at or beyond the end of the body. A cut at 0
        // still delivers the headers but no body bytes.
        const int received = std::min(after, length);
        QCOMPARE(bool(result), received == length);
        QCOMPARE(int(body.size()), received);
        QVERIFY(body == expected.substr(0, received));
        QVERIFY(isEnvelope(banners())); // kept too, under its own path

        const auto whole = client.Get(path.toStdString(), headers);
        QVERIFY(whole);
        QVERIFY(whole->body == expected);
        const QJsonArray kept = service.requests(path);
        // An exact count, although every row uses the same path. It relies on the records of
        // earlier rows being gone, and the clear request in cleanup() is the only step between
        // rows.
        QCOMPARE(kept.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QJsonObject request = kept[i].toObject();
            QCOMPARE(request["path"].toString(), path);
            QCOMPARE(request["method"].toString(), QStringLiteral("GET"));
            QCOMPARE(request["range"].toString(), range);
            QCOMPARE(request["status"].toInt(), status);
            // For "bytes=40000-" this means 25536 for the newer, uncut download and 10000 for the
            // older, cut one.
            QCOMPARE(request["bytes_sent"].toInteger(), i == 0 ? length : received); // newest first
        }
    }

    void cutNeedsALength_data()
    {
        QTest::addColumn<QString>("afterBytes"); // empty: not sent
        QTest::newRow("missing") << "";
        QTest::newRow("negative") << "-1";
        QTest::newRow("not a number") << "ten";
    }
    void cutNeedsALength()
    {
        QFETCH(QString, afterBytes);
        const std::string path = addFile(service, "cut.bin", 1024).toStdString();
        // The form is built by hand instead of through cutAfter(), so that the field can be left
        // out or hold text that isn't a number.
        Fields form{field("path", path), field("mode", "cut")};
        if (!afterBytes.isEmpty())
            form.push_back(field("after_bytes", afterBytes.toStdString()));
        httplib::Client client(service.origin().toStdString());
        const Response reply
            = Api::wrap(client.Post("/__admin/faults", {{"Authorization", service.clientKey().toStdString()}}, form));
        QVERIFY(isEnvelope(reply));
        // The refusal is an ordinary envelope: HTTP 200, a false status and a message that names
        // the offending field. The full 1024-byte download afterwards shows that no cut was armed.
        QVERIFY(!reply.status());
        QVERIFY2(reply.message().contains("after_bytes"), qPrintable(reply.message()));
        const auto download = client.Get(path);
        QVERIFY(download);
        QCOMPARE(int(download->body.size()), 1024);
    }

    // A page of pictures or the pieces of a video never push the API requests out of the list.
    void downloadsAreKeptApart()
    {
        const QString path = addFile(service, "tiny.bin", 4);
        QVERIFY(isEnvelope(banners()));
        httplib::Client client(service.origin().toStdString());
        // One more download than the 200 asked for below. The single API request was made before
        // them all, so it would be the first to go if both kinds shared one limited list.
        for (int i = 0; i < 201; ++i)
            QVERIFY(client.Get(path.toStdString()));
        QCOMPARE(service.requests(path, 200).size(), 200);
        QCOMPARE(service.requests("/banners").size(), 1);
    }

    void faultsCountAndStayOnTheirPath()
    {
        // Uses the full path, while other tests arm the short "/banners"; both reach the same
        // endpoint. The dashboard request comes first, to show that another path neither fails nor
        // uses up one of the two counts.
        QVERIFY(service.injectFault("/backend/api/v1/banners", "http-500", 2));
        Api api(service);
        QCOMPARE(api.post("/user-dashboard", {field("token", "")}).http, 200);
        QCOMPARE(banners().http, 500);
        QCOMPARE(banners().http, 500);
        QCOMPARE(banners().http, 200);
    }

    void faultsOnFiles()
    {
        // The demo seed supplies the banner picture, so this test covers a file that the service
        // put there itself.
        QorService seeded({"--seed", "demo", "--enable-faults"});
        QVERIFY2(seeded.isRunning(), qPrintable(seeded.error()));
        const QString path = "/files/demo/banners/banner-1.jpg";
        // Two faults wait on one path and are met in the order of arming: first the 500, then the
        // truncated body, which the client reports as no result, and then the normal file.
        QVERIFY(seeded.injectFault(path, "http-500"));
        QVERIFY(seeded.injectFault(path, "truncate"));
        Api api(seeded);
        QCOMPARE(api.fetch(seeded.origin() + path)->status, 500);
        QVERIFY(!api.fetch(seeded.origin() + path));
        QCOMPARE(api.fetch(seeded.origin() + path)->status, 200);
    }

    void armingRefusals_data()
    {
        // Each row spoils one thing and keeps the rest valid, so that a refusal points to that
        // rule. The last row relies on this call passing no rate.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("delay");
        QTest::newRow("unknown mode") << "/banners"
                                      << "explode" << 1 << 0;
        QTest::newRow("no count") << "/banners"
                                  << "http-500" << 0 << 0;
        QTest::newRow("relative path") << "banners"
                                       << "http-500" << 1 << 0;
        QTest::newRow("delay without time") << "/banners"
                                            << "delay" << 1 << 0;
        QTest::newRow("throttle without a rate") << "/banners"
                                                 << "throttle" << 1 << 0;
    }
    void armingRefusals()
    {
        QFETCH(QString, path);
        QFETCH(QString, mode);
        QFETCH(int, count);
        QFETCH(int, delay);
        // Being told no is not enough: the banners request that follows would fail or stall if the
        // refused fault had been armed anyway.
        QVERIFY(!service.injectFault(path, mode, count, delay));
        QVERIFY(isEnvelope(banners()));
    }

    void adminNeedsTheKeyAndTheFlag()
    {
        httplib::Client client(service.origin().toStdString());
        // The form itself is valid, so a refusal can only come from the key or from the missing
        // option.
        const Fields form{field("path", "/banners"), field("mode", "http-500")};
        QCOMPARE(client.Post("/__admin/faults", {{"Authorization", "wrong"}}, form)->status, 401);
        QCOMPARE(client.Get("/__admin/requests")->status, 401);
        QVERIFY(isEnvelope(banners()));

        QorService plain;
        QVERIFY(plain.isRunning());
        httplib::Client other(plain.origin().toStdString());
        // Even with the right key, a service started without the option answers 404, as if the
        // admin path did not exist, and not 401.
        QCOMPARE(other.Post("/__admin/faults", {{"Authorization", plain.clientKey().toStdString()}}, form)->status,
                 404);
        QVERIFY(!plain.injectFault("/banners", "http-500"));
    }

    void requestsAreRecordedAsReceived()
    {
        Api api(service);
        // The fields are sent in a deliberate order, with a file among them and an empty value
        // last, because the record must keep the order, the file's details and the empty field.
        api.post("/exam-save-copy",
                 {field("token", "t"), file("paper_copy", pdfBytes(), "copy.pdf", "application/pdf"),
                  field("subjective_test_id", "4"), field("total_marks", "50"), field("course_id", "")});
        const QJsonArray recorded = service.requests("/exam-save-copy", 1);
        QCOMPARE(recorded.size(), 1);
        const QJsonObject request = recorded.first().toObject();
        QVERIFY(request["content_type"].toString().startsWith("multipart/form-data; boundary="));
        QVERIFY(request["authorization_matches"].toBool());
        QStringList names;
        for (const QJsonValue& part : request["fields"].toArray())
            names << part["name"].toString();
        QCOMPARE(names, QStringList({"token", "paper_copy", "subjective_test_id", "total_marks", "course_id"}));
        const QJsonObject copy = request["fields"].toArray()[1].toObject();
        QCOMPARE(copy["file_name"].toString(), QStringLiteral("copy.pdf"));
        // The recorded size is that of the file's content alone, without the multipart headers
        // around it.
        QCOMPARE(copy["size"].toInt(), int(pdfBytes().size()));
        QCOMPARE(request["fields"].toArray().at(4)["value"].toString(), QString());
    }

    void malformedRequestsGetAClearRefusal_data()
    {
        // Content type and body are given separately so that they can contradict each other. The
        // broken multipart row lacks its closing boundary.
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain text") << QByteArray("text/plain") << QByteArray("token=abc") << false;
        QTest::newRow("JSON") << QByteArray("application/json") << QByteArray("{\"token\":\"x\"}") << false;
        QTest::newRow("broken multipart")
            << QByteArray("multipart/form-data; boundary=zzz")
            << QByteArray("--zzz\r\nContent-Disposition: form-data; name=\"token\"\r\n\r\nabc") << false;
        QTest::newRow("multipart without boundary")
            << QByteArray("multipart/form-data") << QByteArray("--x\r\n\r\n") << false;
        // The length is passed explicitly because the data starts with a zero byte, at which the
        // constructor would otherwise stop and give an empty body.
        QTest::newRow("binary junk") << QByteArray("multipart/form-data; boundary=a")
                                     << QByteArray("\x00\xff\xfe--a\r\n\r\n\x00", 12) << false;
        QTest::newRow("URL-encoded form")
            << QByteArray("application/x-www-form-urlencoded") << QByteArray("mobile=9000000000&password=x") << true;
    }
    void malformedRequestsGetAClearRefusal()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        httplib::Client client(service.origin().toStdString());
        // Posts the raw body with its content type. The form overload used elsewhere would build a
        // well-formed multipart request and hide the damage.
        const Response reply
            = Api::wrap(client.Post("/backend/api/v1/login", {{"Authorization", service.clientKey().toStdString()}},
                                    body.toStdString(), contentType.constData()));
        QCOMPARE(reply.http, 200);
        QVERIFY(!reply.status());
        // A readable form reaches the sign-in rules; anything else is refused as unreadable.
        QCOMPARE(reply.message() == QStringLiteral("Invalid mobile number or password."), accepted);
        QVERIFY(isEnvelope(banners()));
    }

    void wrongShapesNeverBreakTheService_data()
    {
        // The tamper column has two forms: "file NAME" sends that field as a file part, and
        // "name=value" sends a plain field.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("tamper");
        QTest::newRow("token as a file") << "/banners"
                                         << "file token";
        QTest::newRow("mobile as a file") << "/login"
                                          << "file mobile";
        QTest::newRow("enormous number") << "/course-subject"
                                         << "course_id=99999999999999999999999";
        QTest::newRow("negative id") << "/course-subject"
                                     << "course_id=-1";
        // These are Arabic-Indic digits, which QChar::isDigit() accepts as digits although they
        // aren't ASCII.
        QTest::newRow("unicode id") << "/subject-topic"
                                    << "subject_id=١٢";
        QTest::newRow("deep data_set index") << "/objective-question-submit"
                                             << "data_set[999999][question_bank_id]=1";
    }
    void wrongShapesNeverBreakTheService()
    {
        QFETCH(QString, path);
        QFETCH(QString, tamper);
        Fields form;
        if (tamper.startsWith("file "))
            form.push_back(file(tamper.mid(5).toStdString(), "x", "x.txt", "text/plain"));
        else
            form.push_back(field(tamper.section('=', 0, 0).toStdString(), tamper.section('=', 1).toStdString()));
        const Response reply = Api(service).post(path.toStdString(), form);
        QVERIFY(isEnvelope(reply));
        QVERIFY(!reply.status());
    }

    // Only an error code is required for the wrong method, while an unknown endpoint must give
    // exactly 404.
    void unknownPathsAndMethods()
    {
        Api api(service);
        QCOMPARE(api.post("/no-such-endpoint", {}).http, 404);
        QVERIFY(api.client().Get("/backend/api/v1/banners")->status >= 400);
    }

    void uploadsOverTheLimitAreRefused()
    {
        // The limit is 1000 bytes, so the small PDF and its form fields must stay below that for
        // the last upload to pass.
        QorService small({"--max-upload", "1000"});
        QVERIFY(small.isRunning());
        Api api(small);
        Response reply
            = api.post("/exam-save-copy",
                       {field("token", "x"),
                        file("paper_copy", pdfBytes() + std::string(5000, ' '), "big.pdf", "application/pdf")});
        QCOMPARE(reply.http, 200);
        QVERIFY(reply.message().contains("limit"));
        // Far over the limit the body is not even read, and the connection is closed.
        reply = api.post(
            "/exam-save-copy",
            {field("token", "x"), file("paper_copy", std::string(3 << 20, 'x'), "huge.pdf", "application/pdf")});
        QCOMPARE(reply.http, 200);
        QVERIFY(reply.message().contains("limit"));
        // The same Api object is used again after the huge upload, so it also has to recover from
        // the closed connection.
        QCOMPARE(api.post("/banners", {field("token", "")}).message(), QStringLiteral("User token not available"));
        // Within the limit uploads still pass the size check.
        reply = api.post("/exam-save-copy",
                         {field("token", "x"), file("paper_copy", pdfBytes(), "ok.pdf", "application/pdf")});
        // The made-up token is refused only after the size check, so this message proves that the
        // upload was let through.
        QCOMPARE(reply.message(), QStringLiteral("User token not available"));
    }

    void stopsCleanlyEvenWithADelayedRequest()
    {
        QorService stopping({"--enable-faults"});
        // The 60 second delay is far beyond the 10 seconds allowed for the stop, so a service that
        // waited for the sleeping request would fail the test.
        QVERIFY(stopping.injectFault("/banners", "delay", 1, 60000));
        // The reply is ignored, because the stop may end the request before it is answered.
        std::thread waiting([&] { Api(stopping).post("/banners", {field("token", "")}); });
        // A request is recorded before its fault is carried out.
        QTRY_VERIFY_WITH_TIMEOUT(!stopping.requests("/banners", 1).isEmpty(), 10000);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(stopping.stop(), 0);
        QVERIFY(timer.elapsed() < 10000);
        // Joined after the stop, which releases the pending request. The thread refers to the
        // local service object, so it must finish before that goes out of scope.
        waiting.join();
        QVERIFY(stopping.log().contains("stopped"));
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc output is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(ServiceFaultsTest)
#include "tst_service_faults.moc"

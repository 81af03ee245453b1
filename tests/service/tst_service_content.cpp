// Dashboard, information pages, courses, video sources and the files below /files/.
#include "servicetest.h"

#include <QtTest>

using namespace servicetest;

// Starts one service seeded with "demo" data and checks what it answers over HTTP. initTestCase
// logs a student in and keeps the token; call() adds that token to each request it sends, while
// requests that need none, or need another client, go through Api or httplib directly. Slots
// ending in _data supply the rows for the slot of the same name, which runs once per row. Expected
// counts, ids and orders come from the seeded data, so a change to the seed has to be matched
// here. The slots only read from the shared service; a test that needs other options starts its
// own.
class ServiceContentTest : public QObject
{
    Q_OBJECT

    QorService service{{"--seed", "demo"}};
    // Empty until initTestCase has logged in. It belongs to the shared service, so a test that
    // starts a second one logs in there for itself.
    std::string token;

    // Takes the fields by value, so the token is appended to a copy and the caller's list stays as
    // it was. The token goes last, after the caller's own fields.
    Response call(const std::string& path, Fields fields)
    {
        fields.push_back(field("token", token));
        return Api(service).post(path, fields);
    }

private slots:
    // Qt Test runs this before the other slots and skips them if it fails, so they can rely on a
    // running service and a token that is not empty.
    void initTestCase()
    {
        // Checked before the login, so a service that did not start is reported with its own error
        // and not as a failed login.
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        token = Api(service).login(student, studentPassword);
        QVERIFY(!token.empty());
    }

    void dashboard()
    {
        Response reply = call("/banners", {});
        QVERIFY(reply.status());
        int top = 0, bottom = 0;
        // Each comparison adds 0 or 1, so the two counters tell how many banners sit in each
        // position. How many there are does not matter, but neither position may be empty.
        for (const QJsonValue& banner : reply.list()) {
            const QString position = banner["position"].toString();
            top += position == "top";
            bottom += position == "bottom";
            // Images must be full addresses on this service, below /files/. The origin is asked
            // for at run time and not written down here.
            QVERIFY(banner["image"].toString().startsWith(service.origin() + "/files/"));
        }
        QVERIFY(top > 0 && bottom > 0);
        const QJsonObject extra = reply.json["extra"].toObject();
        // The code must arrive as a JSON string: toString() gives an empty string for a number, so
        // a bare 19 would fail. This is what is announced without --desktop-version.
        QCOMPARE(extra["win_app_version_code"].toString(), QStringLiteral("19"));

        reply = call("/user-dashboard", {});
        QVERIFY(reply.status());
        QVERIFY(reply.list().size() >= 3);
        for (const QJsonValue& entry : reply.list())
            QVERIFY(entry["id"].isDouble() && entry["name"].isString() && entry["view_type"].isDouble());

        reply = call("/app-settings", {});
        QVERIFY(reply.status());
        QVERIFY(!reply.list().isEmpty());
        QVERIFY(reply.list().first()["key"].isString());
    }

    // Tells a category that is empty from one that is unknown: type 4 succeeds with an empty list,
    // type 99 is refused.
    void dashboardCategories()
    {
        Response reply = call("/user-dashboard-content", {field("course_type", "2")});
        QVERIFY(reply.status());
        QCOMPARE(reply.list().size(), 2);
        reply = call("/user-dashboard-content", {field("course_type", "3")});
        // A course the student does not hold shows without days left.
        QCOMPARE(reply.list().size(), 1);
        // isNull() holds only for an explicit JSON null. If the key were left out, the value would
        // be undefined and this would fail, so the service has to send the key even without a
        // number.
        QVERIFY(reply.list().first()["remaning_days"].isNull());
        reply = call("/user-dashboard-content", {field("course_type", "4")});
        QVERIFY(reply.status());
        QVERIFY(reply.list().isEmpty());
        QVERIFY(!call("/user-dashboard-content", {field("course_type", "99")}).status());
    }

    void announcedDesktopVersionComesFromTheCommandLine()
    {
        // The option's value is split at its commas into version code, version name and download
        // address, in that order. It is given at start-up, hence a second service beside the
        // shared one.
        QorService announcing({"--seed", "demo", "--desktop-version", "20,1.0.19,https://example.com/qor-setup.exe"});
        QVERIFY2(announcing.isRunning(), qPrintable(announcing.error()));
        Api api(announcing);
        // Logs in at the second service, since the member token was issued by the shared one.
        const Response reply = api.post("/banners", {field("token", api.login(student, studentPassword))});
        const QJsonObject extra = reply.json["extra"].toObject();
        QCOMPARE(extra["win_app_version_code"].toString(), QStringLiteral("20"));
        QCOMPARE(extra["win_app_version_name"].toString(), QStringLiteral("1.0.19"));
        QCOMPARE(extra["win_app_url"].toString(), QStringLiteral("https://example.com/qor-setup.exe"));
    }

    void informationPages_data()
    {
        QTest::addColumn<QString>("slug");
        for (const char* slug : {"terms-conditions", "privacy-policy", "about-us", "contact-us"})
            QTest::newRow(slug) << QString::fromLatin1(slug);
    }
    void informationPages()
    {
        QFETCH(QString, slug);
        // Uses Api directly because call() would add the token.
        Api api(service);
        // Sent without a token, as the client does.
        const Response reply = api.post("/info-page", {field("slug", slug.toStdString())});
        QVERIFY(reply.status());
        const QString html = reply.object()["description"].toString();
        QVERIFY(html.contains("<table"));
        // Takes the address of the first picture in the page and fetches it, so the page is shown
        // to point at a file that is really served, with the exact type image/jpeg.
        const QRegularExpressionMatch picture = QRegularExpression("<img src=\"([^\"]+)\"").match(html);
        QVERIFY(picture.hasMatch());
        const auto image = api.fetch(picture.captured(1));
        // The order matters: the reply converts to false when the request itself failed, and only
        // then may status and headers be looked at.
        QVERIFY(image && image->status == 200 && image->get_header_value("Content-Type") == "image/jpeg");
    }

    // A slug shaped like a path is refused as an unknown page. Refusals travel as HTTP 200 with a
    // false status in the JSON, so both are checked.
    void unknownInformationPage()
    {
        const Response reply = Api(service).post("/info-page", {field("slug", "../etc/passwd")});
        QCOMPARE(reply.http, 200);
        QVERIFY(!reply.status());
    }

    // Follows the ids from reply to reply: course, subject, topic, then the content of that topic.
    // Every request after the first uses ids the service has just handed out, so an early failure
    // makes the later steps meaningless.
    void walkThroughACourse()
    {
        Api api(service);
        Response reply = call("/user-courses", {field("payment_mode", "")});
        QVERIFY(reply.status());
        QCOMPARE(reply.list().size(), 3);
        // The order of the list counts: the first course must have a validity and days left as
        // numbers, the last one null.
        const QJsonObject course = reply.list().first().toObject();
        QVERIFY(course["course_validity"].isDouble() && course["remaning_days"].isDouble());
        QVERIFY(reply.list().last()["remaning_days"].isNull()); // a course without an end
        // Ids are numbers in the JSON but text in the form fields. toInt() gives 0 for a missing
        // or non-numeric id, which is then what the next request would carry.
        const std::string courseId = std::to_string(course["id"].toInt());

        reply = call("/course-subject", {field("course_id", courseId)});
        QVERIFY(reply.status());
        const std::string subjectId = std::to_string(reply.list().first()["subject_id"].toInt());
        reply = call("/subject-topic", {field("course_id", courseId), field("subject_id", subjectId)});
        QVERIFY(reply.status());
        QCOMPARE(reply.list().size(), 2);
        const std::string topicId = std::to_string(reply.list().first()["topic_id"].toInt());

        reply = call("/course-content",
                     {field("course_id", courseId), field("subject_id", subjectId), field("topic_id", topicId)});
        QVERIFY2(reply.status(), qPrintable(reply.message()));
        const QJsonObject content = reply.object();
        QVERIFY(content["tab_type"].isArray());
        // toArray() turns null or a missing key into an empty array, so a closed tab would fail at
        // the size checks below, before any element is indexed.
        const QJsonArray videos = content["course_video"].toArray(), notes = content["course_pdf"].toArray();
        QCOMPARE(videos.size(), 2);
        QStringList kinds;
        for (const QJsonValue& video : videos)
            kinds << video["video_type"].toString();
        // Compares the order as well as the kinds; the checks on videos[0] and videos[1] below
        // depend on it.
        QCOMPARE(kinds, QStringList({"bunny_cdn", "youtube"}));
        QVERIFY(videos[1]["video_url"].toString().startsWith("https://www.youtube.com/watch?v="));
        QCOMPARE(notes.size(), 2);
        QCOMPARE(notes[0]["is_downloadable"].toInt(), 1);
        QCOMPARE(notes[1]["is_downloadable"].toInt(), 0);
        const auto pdf = api.fetch(notes[0]["local_file_url"].toString());
        QVERIFY(pdf && pdf->status == 200);
        // rfind with position 0 can match only at the very start, so this is a "starts with" test.
        QVERIFY(pdf->body.rfind("%PDF-", 0) == 0);
        QCOMPARE(pdf->get_header_value("Content-Type"), std::string("application/pdf"));
        const auto thumbnail = api.fetch(videos[0]["thumbnail"].toString());
        QVERIFY(thumbnail && thumbnail->status == 200);
    }

    void closedTabsHandOutNothing()
    {
        // "Work and Energy" (course 1, subject 1, topic 2) has its notes tab closed.
        const Response reply
            = call("/course-content", {field("course_id", "1"), field("subject_id", "1"), field("topic_id", "2")});
        QVERIFY(reply.status());
        // A closed tab gives null in place of its list, not an empty list.
        QVERIFY(reply.object()["course_pdf"].isNull());
        // One matching entry is enough: the tab must still be listed, with a false status and a
        // message to show for it.
        bool closedWithMessage = false;
        for (const QJsonValue& tab : reply.object()["tab_type"].toArray())
            closedWithMessage
                |= tab["key"] == "course_pdf" && !tab["status"].toBool() && !tab["message"].toString().isEmpty();
        QVERIFY(closedWithMessage);
    }

    void courseRefusals_data()
    {
        QTest::addColumn<QString>("path");
        // Names and values in turn, so {"course_id", "4"} is one field; fieldsFrom() makes the
        // form fields of them. The message column holds only a part of the expected text.
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("message");
        QTest::newRow("course not held") << "/course-subject" << QStringList{"course_id", "4"} << "not enrolled";
        QTest::newRow("unknown course") << "/course-subject" << QStringList{"course_id", "999"} << "not found";
        // The value begins with 1, a course the student does hold. It must be refused as a whole
        // and not read as 1.
        QTest::newRow("id not a number") << "/course-subject" << QStringList{"course_id", "1 OR 1=1"} << "whole number";
        QTest::newRow("id missing") << "/subject-topic" << QStringList{"subject_id", "1"} << "course_id is required";
        // Ids must belong together: this row and the next pair an id with a parent it is not
        // under, and the refusal names the level that did not fit.
        QTest::newRow("subject of another course")
            << "/subject-topic" << QStringList{"course_id", "1", "subject_id", "3"} << "Subject not found";
        QTest::newRow("topic of another subject")
            << "/course-content" << QStringList{"course_id", "1", "subject_id", "1", "topic_id", "3"}
            << "Topic not found";
        // Enrolment is checked on the deepest request too, not just when the subjects are listed.
        QTest::newRow("biology topic") << "/course-content"
                                       << QStringList{"course_id", "4", "subject_id", "7", "topic_id", "13"}
                                       << "not enrolled";
    }
    void courseRefusals()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        const Response reply = call(path.toStdString(), fieldsFrom(fields));
        QCOMPARE(reply.http, 200);
        QVERIFY(!reply.status());
        QVERIFY2(reply.message().contains(message), qPrintable(reply.message()));
    }

    void hostedVideoSources()
    {
        Api api(service);
        const Response reply = call("/get-bunny-video", {field("video_id", "1")});
        QVERIFY2(reply.status(), qPrintable(reply.message()));
        QStringList qualities;
        // Asks each source for its first 16 bytes only. Both ends of a range are included, so 0-15
        // is 16 bytes, and the reply must be 206, not the whole video.
        for (const QJsonValue& source : reply.list()) {
            qualities << source["quality"].toString();
            const auto head = api.fetch(source["url"].toString(), {{"Range", "bytes=0-15"}});
            QVERIFY(head && head->status == 206);
            QCOMPARE(head->body.size(), size_t(16));
        }
        QCOMPARE(qualities, QStringList({"360", "720"}));
        QVERIFY(!call("/get-bunny-video", {field("video_id", "9999")}).status());
    }

    void downloadQualitiesOfALesson()
    {
        // The field carries the whole watch address, not the bare video id.
        const Response reply
            = call("/getvideQuality", {field("youtube_video_id", "https://www.youtube.com/watch?v=qorDemo0002")});
        QVERIFY2(reply.status(), qPrintable(reply.message()));
        QVERIFY(!reply.list().isEmpty());
        for (const QJsonValue& quality : reply.list()) {
            QCOMPARE(quality["type"].toString(), QStringLiteral("video/mp4"));
            QVERIFY(quality["url"].toString().endsWith(".mp4"));
        }
        QVERIFY(!call("/getvideQuality", {field("youtube_video_id", "https://www.youtube.com/watch?v=dQw4w9WgXcQ")})
                     .status());
    }

    void playerEndpointAnswersDemoIds()
    {
        Api api(service);
        // Posts JSON instead of form fields, and without a token; Api::wrap makes the raw result a
        // Response like the others.
        auto player = [&](const std::string& body) {
            return Api::wrap(api.client().Post("/youtubei/v1/player", body, "application/json"));
        };
        Response reply = player(R"({"videoId":"qorDemo0002","context":{"client":{"clientName":"ANDROID"}}})");
        QCOMPARE(reply.json.value("playabilityStatus")["status"].toString(), QStringLiteral("OK"));
        QCOMPARE(reply.json.value("videoDetails")["videoId"].toString(), QStringLiteral("qorDemo0002"));
        const QJsonArray formats = reply.json.value("streamingData")["formats"].toArray();
        QVERIFY(!formats.isEmpty());
        QVERIFY(formats[0]["qualityLabel"].toString().endsWith("p"));
        QVERIFY(api.fetch(formats[0]["url"].toString())->status == 200);

        // A well-formed request for an unknown id is refused inside the JSON, in
        // playabilityStatus. Only a body that is not JSON is checked for an HTTP error, 400.
        reply = player(R"({"videoId":"zzzzzzzzzzz"})");
        QCOMPARE(reply.json.value("playabilityStatus")["status"].toString(), QStringLiteral("ERROR"));
        QCOMPARE(player("not json").http, 400);
        // Hosted videos are not YouTube videos.
        QCOMPARE(player(R"({"videoId":"c0ffee00-0000-4000-8000-000000000001"})")
                     .json.value("playabilityStatus")["status"]
                     .toString(),
                 QStringLiteral("ERROR"));
    }

    void liveClassPage()
    {
        const Response list = call("/user-live-courses", {field("status", "Live")});
        QVERIFY(!list.list().isEmpty());
        const QJsonObject live = list.list().first().toObject();
        // The class's video_url and video_id from the list are sent back as they came. The reply's
        // data is then the HTML page itself, as one string.
        const Response reply
            = call("/live-video",
                   {field("video_code", live["video_url"].toString().toStdString()), field("platform", "windows"),
                    field("video_id", std::to_string(live["video_id"].toInt()))});
        QVERIFY2(reply.status(), qPrintable(reply.message()));
        const QString html = reply.data().toString();
        QVERIFY(html.startsWith("<!DOCTYPE html>") && html.contains("</html>"));
        QVERIFY(html.contains("type=\"video/webm\""));

        // The same request for a class that has not begun must be refused, though its code and id
        // also come from the service's own list.
        const QJsonObject upcoming
            = call("/user-live-courses", {field("status", "Upcoming")}).list().first().toObject();
        QVERIFY(!call("/live-video",
                      {field("video_code", upcoming["video_url"].toString().toStdString()),
                       field("platform", "windows"), field("video_id", std::to_string(upcoming["video_id"].toInt()))})
                     .status());
    }

    void fileRanges_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<int>("status");
        // Other negative lengths count back from the file's size: -100 for "bytes=100-" means a
        // 5000-byte file should give 4900 bytes.
        QTest::addColumn<int>("length"); // -1: the whole file
        QTest::newRow("none") << QString() << 200 << -1;
        QTest::newRow("first bytes") << "bytes=0-99" << 206 << 100;
        QTest::newRow("from an offset") << "bytes=100-" << 206 << -100;
        QTest::newRow("last bytes") << "bytes=-10" << 206 << 10;
        QTest::newRow("past the end") << "bytes=99999999-" << 416 << 0;
        // A range unit the service does not know is ignored (RFC 9110, 14.2): the whole file.
        QTest::newRow("unknown unit") << "items=0-1" << 200 << -1;
        // Would be 416 in bytes; with an unknown unit the numbers must not be looked at.
        QTest::newRow("unknown unit past the end") << "items=99999999-" << 200 << -1;
        QTest::newRow("no unit") << "0-99" << 200 << -1;
        QTest::newRow("unit in capitals") << "Bytes=0-99" << 206 << 100;
    }
    void fileRanges()
    {
        QFETCH(QString, range);
        QFETCH(int, status);
        QFETCH(int, length);
        Api api(service);
        const QString address = service.origin() + "/files/demo/videos/lesson-360.webm";
        // The whole file is fetched first, so the expected lengths follow from its real size and
        // none is written down here.
        const auto whole = api.fetch(address);
        QVERIFY(whole && whole->status == 200);
        httplib::Headers headers;
        if (!range.isEmpty())
            headers.emplace("Range", range.toStdString());
        const auto part = api.fetch(address, headers);
        QVERIFY(part);
        QCOMPARE(part->status, status);
        const int expected = length == -1 ? int(whole->body.size())
            : length < 0                  ? int(whole->body.size()) + length
                                          : length;
        QCOMPARE(int(part->body.size()), expected);
        // Ten bytes from the wrong end would pass the length check, so the suffix is compared with
        // the file's own ending.
        if (status == 206 && range == "bytes=-10")
            QCOMPARE(part->body, whole->body.substr(whole->body.size() - 10));
    }

    void severalRanges_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("parts"); // 0: not a multipart reply
        // Ranges of ten bytes, a hundred apart: disjoint(3) gives "bytes=0-9,100-109,200-209". For
        // 17 ranges the last is 1600-1609, so the file used must be longer than that for the count
        // alone to decide.
        auto disjoint = [](int count) {
            QStringList ranges;
            for (int i = 0; i < count; ++i)
                ranges << QStringLiteral("%1-%2").arg(i * 100).arg(i * 100 + 9);
            return "bytes=" + ranges.join(',');
        };
        QTest::newRow("two apart") << "bytes=0-9,20-29" << 206 << 2;
        QTest::newRow("out of order") << "bytes=200-299,0-9" << 206 << 2;
        // Bytes 9 and 10 touch but none is shared, so this is no overlap and the two stay separate
        // parts.
        QTest::newRow("adjacent") << "bytes=0-9,10-19" << 206 << 2;
        QTest::newRow("a prefix and a suffix") << "bytes=0-9,-10" << 206 << 2;
        QTest::newRow("sixteen") << disjoint(16) << 206 << 16;
        // Sixteen ranges are the most answered in parts; one more and the whole file is sent, as
        // it is for ranges that overlap.
        QTest::newRow("seventeen") << disjoint(17) << 200 << 0;
        QTest::newRow("overlapping") << "bytes=0-99,50-149" << 200 << 0;
        QTest::newRow("the same twice") << "bytes=0-9,0-9" << 200 << 0;
        QTest::newRow("open end over a range") << "bytes=100-,150-160" << 200 << 0;
        // A suffix longer than the file means all of it, so it overlaps the first range.
        QTest::newRow("suffix over a prefix") << "bytes=0-99,-99999999" << 200 << 0;
        QTest::newRow("hundreds overlapping") << "bytes=" + QStringList(700, "0-").join(',') << 200 << 0;
        // The end is cut to the file's last byte. A single range gives a plain 206 without
        // multipart, even when it covers the whole file.
        QTest::newRow("end past the file") << "bytes=0-99999999" << 206 << 0;
        QTest::newRow("suffix longer than the file") << "bytes=-99999999" << 206 << 0;
        // One range beyond the end refuses the request, although the other could be served.
        QTest::newRow("one past the end") << "bytes=0-9,99999999-" << 416 << 0;
    }
    // Each part is checked against the whole file: the bytes its Content-Range names.
    void severalRanges()
    {
        QFETCH(QString, range);
        QFETCH(int, status);
        QFETCH(int, parts);
        Api api(service);
        const QString address = service.origin() + "/files/demo/people/9876543210.jpg";
        const auto whole = api.fetch(address);
        QVERIFY(whole && whole->status == 200);
        const std::string& file = whole->body;
        const auto reply = api.fetch(address, {{"Range", range.toStdString()}});
        QVERIFY(reply);
        QCOMPARE(reply->status, status);
        if (status == 200)
            QVERIFY(reply->body == file);
        if (status != 206)
            return;

        // "bytes FIRST-LAST/SIZE" names the slice of the file a body must be.
        auto checkSlice = [&](const std::string& contentRange, const std::string& body) {
            const QRegularExpressionMatch match
                = QRegularExpression("^bytes (\\d+)-(\\d+)/(\\d+)$").match(QString::fromStdString(contentRange));
            // A failed check in here returns from the lambda only; the row is still recorded as
            // failed.
            QVERIFY2(match.hasMatch(), contentRange.c_str());
            const size_t first = match.captured(1).toULongLong(), last = match.captured(2).toULongLong();
            QCOMPARE(match.captured(3).toULongLong(), qulonglong(file.size()));
            // Must come before the subtraction below, which is unsigned and would wrap if last
            // were smaller than first.
            QVERIFY(first <= last && last < file.size());
            // The last byte is included, hence the + 1: "bytes 20-29" is 10 bytes from offset 20.
            QVERIFY(body == file.substr(first, last - first + 1));
        };
        const std::string type = reply->get_header_value("Content-Type");
        if (parts == 0) {
            QCOMPARE(type, std::string("image/jpeg"));
            checkSlice(reply->get_header_value("Content-Range"), reply->body);
            return;
        }
        const std::string prefix = "multipart/byteranges; boundary=";
        QVERIFY2(type.rfind(prefix, 0) == 0, type.c_str());
        // In the body each boundary is written with two dashes before it.
        const std::string delimiter = "--" + type.substr(prefix.size());
        int found = 0;
        // `at` stands on a delimiter and `next` on the line break before the following one. With a
        // delimiter of 10 bytes at 0 and `next` at 100, the part is the 90 bytes from 10, and `at`
        // moves to 102, past the line break. The closing delimiter has none after it, which ends
        // the loop.
        for (size_t at = reply->body.find(delimiter); at != std::string::npos;) {
            const size_t next = reply->body.find("\r\n" + delimiter, at + delimiter.size());
            if (next == std::string::npos)
                break;
            const std::string part = reply->body.substr(at + delimiter.size(), next - at - delimiter.size());
            const size_t headerEnd = part.find("\r\n\r\n");
            QVERIFY(headerEnd != std::string::npos);
            const QRegularExpressionMatch header = QRegularExpression("Content-Range: ([^\r]+)")
                                                       .match(QString::fromStdString(part.substr(0, headerEnd)));
            QVERIFY(header.hasMatch());
            // Skips the four bytes of the blank line after the part's headers. The line break
            // before the next delimiter is already left out, so what remains is exactly the slice.
            checkSlice(header.captured(1).toStdString(), part.substr(headerEnd + 4));
            ++found;
            at = next + 2;
        }
        // Also catches a body in which no delimiter was found, since the loop would then have
        // checked nothing.
        QCOMPARE(found, parts);
    }

    // Ways out of the folder with plain dots, encoded dots or slashes, backslashes and a doubled
    // slash, and two paths inside it that must not be served either: an unfinished ".partial-"
    // file and a folder.
    void filesStayInsideTheirFolder_data()
    {
        QTest::addColumn<QString>("path");
        for (const char* path :
             {"/files/../qor-service.db", "/files/%2e%2e/qor-service.db", "/files/demo/../../service.log",
              "/files/..%2fqor-service.db", "/files/demo/%2e%2e/%2e%2e/qor-service.db", "/files//etc/passwd",
              "/files/demo/videos/.partial-lesson-360.webm", "/files/demo\\..\\..\\qor-service.db",
              "/files/demo/videos"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }
    void filesStayInsideTheirFolder()
    {
        QFETCH(QString, path);
        httplib::Client raw(service.origin().toStdString());
        const auto reply = raw.Get(path.toStdString().c_str());
        QVERIFY(reply);
        // Either refusal will do, as some paths may be rejected as malformed and others as not
        // found.
        QVERIFY2(reply->status == 404 || reply->status == 400, qPrintable(QString::number(reply->status)));
        // Every SQLite database file begins with this text, so it would show that the service's
        // database had been sent.
        QVERIFY(reply->body.find("SQLite format") == std::string::npos);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(ServiceContentTest)
#include "tst_service_content.moc"

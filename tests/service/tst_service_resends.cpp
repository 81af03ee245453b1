// Requests that create records, sent twice: a copy of the very same request (same multipart
// boundary and body) gets the first reply instead of making a second record.
#include "servicetest.h"

#include <QThread>
#include <QtTest>

#include <thread>

using namespace servicetest;

namespace {

// The form as the client's multipart encoder writes it, with the boundary given.
std::string multipart(const Fields& fields, const std::string& boundary)
{
    std::string body;
    for (const auto& part : fields) {
        // Each part opens with its own delimiter line. With boundary "b", a field token holding
        // "x" becomes "--b", the disposition line, an empty line, then "x". Names and filenames go
        // in unescaped, so they must not hold quotes or line breaks.
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + part.name + "\"";
        if (!part.filename.empty())
            body += "; filename=\"" + part.filename + "\"";
        body += "\r\n";
        if (!part.content_type.empty())
            body += "Content-Type: " + part.content_type + "\r\n";
        // The empty line ends the part's headers. The line break after the content belongs to the
        // next delimiter, not to the value.
        body += "\r\n" + part.content + "\r\n";
    }
    return body + "--" + boundary + "--\r\n";
}

// Only name and content are carried; a filename or content type is dropped, so this suits forms
// without files. Encoding keeps "&" and "=" inside a value from splitting it: "a&b" is sent as
// "a%26b".
std::string urlEncoded(const Fields& fields)
{
    QStringList pairs;
    for (const auto& part : fields)
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(part.name))) + '='
                + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(part.content)));
    return pairs.join('&').toStdString();
}

} // namespace

// One service with demo data serves all rows, so records pile up from row to row. A row builds its
// fields with form(), turns them into bytes once, posts them through send() and counts the outcome
// with records(). call() is for the ordinary requests around that, where the exact bytes don't
// matter.
class ServiceResendsTest : public QObject
{
    Q_OBJECT

    QorService service{{"--seed", "demo"}};
    // Filled by initTestCase() before anything else reads it. Looking up a number that never
    // signed in adds an empty token instead of failing, so every account used in a data row must
    // be signed in there.
    std::map<std::string, std::string> tokens; // by mobile number
    std::string doubtId;                       // a student's doubt the teacher replies to

    // Takes the fields by value because it puts the account's token in front of them.
    Response call(const std::string& mobile, const std::string& path, Fields fields)
    {
        fields.insert(fields.begin(), field("token", tokens[mobile]));
        return Api(service).post(path, fields);
    }

    // Without a match the result is an empty object whose numbers read as 0. A misspelt name
    // therefore looks like a test not yet submitted, and only the count after sending exposes it.
    QJsonObject liveTest(const std::string& mobile, const QString& name)
    {
        for (const QJsonValue& item : call(mobile, "/exam-list", {field("type", "live")}).list()) {
            if (item["exam_name"].toString() == name)
                return item.toObject();
        }
        return {};
    }

    // Asks as the student whichever account will post. first() needs a non-empty list, so the demo
    // data must contain a live class.
    QJsonObject liveClass()
    {
        return call(student, "/user-live-courses", {field("status", "Live")}).list().first().toObject();
    }

    // The form of one creating request, made by `mobile`, carrying `text` where it has a message.
    Fields form(const QString& endpoint, const std::string& mobile, const std::string& text)
    {
        // The token has to stay the first field: refusalsAreJudgedAgain() overwrites the front one
        // to spoil it.
        Fields fields{field("token", tokens[mobile])};
        auto add = [&](Fields more) { fields.insert(fields.end(), more.begin(), more.end()); };
        if (endpoint == "/add-doubt") {
            add({field("message", text), field("subject_id", "1"), field("topic_id", ""), field("doubt_image", ""),
                 field("doubt_audio", ""), field("doubt_pdf", ""), field("doubt_video", "")});
        } else if (endpoint == "/add-doubt-reply") {
            add({field("message", text), field("doubt_id", doubtId), field("doubt_image", ""), field("doubt_audio", ""),
                 field("doubt_pdf", ""), field("doubt_video", "")});
        } else if (endpoint == "/send-comment") {
            const QJsonObject live = liveClass();
            add({field("message", text), field("video_id", std::to_string(live["video_id"].toInt())),
                 field("subject_id", std::to_string(live["subject_id"].toInt()))});
        } else if (endpoint == "/exam-save-copy") {
            // There is no message field here, so the text goes into the PDF, and records() looks
            // at the test instead of the text.
            const QJsonObject test = liveTest(mobile, "Laws of Motion Assignment");
            add({file("paper_copy", pdfBytes(text), "copy.pdf", "application/pdf"),
                 field("subjective_test_id", std::to_string(test["exam_id"].toInt())), field("total_marks", "50"),
                 field("course_id", std::to_string(test["course_id"].toInt()))});
        } else if (endpoint == "/objective-question-submit") {
            const QJsonObject test = liveTest(mobile, "Mechanics Weekly Quiz");
            const QJsonArray questions = test["question_set"].toArray();
            // Every question contributes its own group of fields under its index, such as
            // data_set[1][question_bank_id] for the second one, and is answered with its first
            // option.
            for (int i = 0; i < questions.size(); ++i) {
                const std::string prefix = "data_set[" + std::to_string(i) + "]";
                add({field(prefix + "[objective_test_id]", std::to_string(test["exam_id"].toInt())),
                     field(prefix + "[course_id]", std::to_string(test["course_id"].toInt())),
                     field(prefix + "[question_bank_id]", std::to_string(questions[i]["question_bank_id"].toInt())),
                     field(prefix + "[question_bank_option_id]",
                           std::to_string(questions[i]["options"][0]["question_bank_option_id"].toInt())),
                     field(prefix + "[answer_id]", ""), field(prefix + "[negative_weightage]", "1.0"),
                     field(prefix + "[mark_per_question]", "4.0")});
            }
        }
        return fields;
    }

    // How many records the requests of `endpoint` by `mobile` with `text` have made.
    int records(const QString& endpoint, const std::string& mobile, const QString& text)
    {
        // Matches the whole message, so each row needs a text of its own or it would count another
        // row's records.
        auto count = [&](const QJsonArray& list) {
            return int(std::count_if(list.begin(), list.end(),
                                     [&](const QJsonValue& item) { return item["message"].toString() == text; }));
        };
        if (endpoint == "/add-doubt")
            return count(call(mobile, "/doubts-list", {field("type", "my")}).list());
        if (endpoint == "/add-doubt-reply")
            return count(call(mobile, "/doubt-reply-list", {field("doubt_id", doubtId)}).list());
        if (endpoint == "/send-comment")
            return count(
                call(mobile, "/get-all-chat", {field("video_id", std::to_string(liveClass()["video_id"].toInt()))})
                    .object()["chat"]
                    .toArray());
        // Submissions are not found by text: the test's already_submitted value, as this student
        // sees it, stands for the count. Rows on the same test therefore need different students
        // to start from 0.
        const QString name = endpoint == "/exam-save-copy" ? "Laws of Motion Assignment" : "Mechanics Weekly Quiz";
        return liveTest(mobile, name)["already_submitted"].toInt();
    }

    // Posts the given bytes and content type as they are, so the caller decides whether two
    // requests are identical down to the boundary. It uses a client of its own and none of the
    // class's maps, which lets two threads call it at once.
    Response send(const QorService& target, const QString& endpoint, const std::string& body, const std::string& type)
    {
        httplib::Client client(target.origin().toStdString());
        client.set_read_timeout(30);
        return Api::wrap(client.Post(("/backend/api/v1" + endpoint).toStdString(),
                                     {{"Authorization", target.clientKey().toStdString()}}, body, type.c_str()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        Api api(service);
        // The sign-ins come first because call() and form() below take their tokens from the map.
        // The literal number is the fourth account, used by one of the submission rows.
        for (const std::string& mobile : {student, teacher, classmate, std::string("9876543214")}) {
            tokens[mobile] = api.login(mobile, mobile == teacher ? teacherPassword : studentPassword);
            QVERIFY(!tokens[mobile].empty());
        }
        QVERIFY(call(student, "/add-doubt", form("/add-doubt", student, "What does the teacher say?")).status());
        // The doubt's id is looked up in the student's list by its message. If nothing matches,
        // doubtId stays empty and the check below stops the run before any reply row uses it.
        for (const QJsonValue& doubt : call(student, "/doubts-list", {field("type", "my")}).list()) {
            if (doubt["message"].toString() == "What does the teacher say?")
                doubtId = std::to_string(doubt["id"].toInt());
        }
        QVERIFY(!doubtId.empty());
    }

    void copiesOfARequest_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("mobile");
        // Selects the branch in copiesOfARequest(); a value it doesn't recognise is handled as a
        // new boundary.
        QTest::addColumn<QString>("copy"); // same body, side by side, new boundary, URL-encoded
        QTest::addColumn<int>("records");  // made by both requests together
        const QString asha = QString::fromStdString(student), rohan = QString::fromStdString(classmate),
                      priya = "9876543214";
        QTest::newRow("doubt, same body") << "/add-doubt" << asha << "same body" << 1;
        QTest::newRow("doubt, side by side") << "/add-doubt" << asha << "side by side" << 1;
        QTest::newRow("doubt, new boundary") << "/add-doubt" << asha << "new boundary" << 2;
        // Both URL-encoded bodies are identical, yet two records are expected: here an exact
        // repeat counts as a new request, unlike the multipart rows.
        QTest::newRow("doubt, URL-encoded") << "/add-doubt" << asha << "URL-encoded" << 2;
        QTest::newRow("reply, same body") << "/add-doubt-reply" << QString::fromStdString(teacher) << "same body" << 1;
        QTest::newRow("chat, same body") << "/send-comment" << asha << "same body" << 1;
        QTest::newRow("chat, new boundary") << "/send-comment" << asha << "new boundary" << 2;
        // Taken once per student: a second, deliberate request is refused, a copy is not.
        QTest::newRow("submission, same body") << "/objective-question-submit" << asha << "same body" << 1;
        // A different student from the row above, whose submission has already used up that test.
        // The answer copy rows switch accounts for the same reason.
        QTest::newRow("submission, new boundary") << "/objective-question-submit" << priya << "new boundary" << 1;
        QTest::newRow("answer copy, same body") << "/exam-save-copy" << asha << "same body" << 1;
        QTest::newRow("answer copy, new boundary") << "/exam-save-copy" << rohan << "new boundary" << 1;
    }
    void copiesOfARequest()
    {
        QFETCH(QString, endpoint);
        QFETCH(QString, mobile);
        QFETCH(QString, copy);
        QFETCH(int, records);
        const std::string who = mobile.toStdString();
        // The row's tag and endpoint make the text unique, for example "chat, same body
        // (/send-comment)".
        const QString text = QStringLiteral("%1 (%2)").arg(QTest::currentDataTag(), endpoint);
        const Fields fields = form(endpoint, who, text.toStdString());
        const std::string boundary = "qorBoundary" + QByteArray::number(qHash(text)).toStdString();
        const std::string type = "multipart/form-data; boundary=" + boundary;
        const std::string body = multipart(fields, boundary);
        // The fetched column hides the method of the same name, hence this->. Starting from 0
        // means the final count is due to these two requests alone.
        QCOMPARE(this->records(endpoint, who, text), 0);

        Response first, second;
        if (copy == "side by side") {
            // Either request may reach the service first, so neither is treated as the original.
            // The join must come before second is read, since the other thread writes it.
            std::thread other([&] { second = send(service, endpoint, body, type); });
            first = send(service, endpoint, body, type);
            other.join();
        } else if (copy == "URL-encoded") {
            first = send(service, endpoint, urlEncoded(fields), "application/x-www-form-urlencoded");
            second = send(service, endpoint, urlEncoded(fields), "application/x-www-form-urlencoded");
        } else {
            first = send(service, endpoint, body, type);
            // The type string ends with the boundary, so adding "2" to both keeps header and body
            // in step: "qorBoundary77" becomes "qorBoundary772" in each.
            second = copy == "same body" ? send(service, endpoint, body, type)
                                         : send(service, endpoint, multipart(fields, boundary + "2"), type + "2");
        }
        // Without this, two equal refusals would pass the comparison of bodies below.
        QVERIFY2(first.status(), qPrintable(first.message()));
        // A recognised copy must repeat the first reply byte for byte. Otherwise the second
        // request is judged by itself: accepted where the row expects 2 records, as for chat, and
        // refused where it expects 1, as for a submission.
        if (copy == "same body" || copy == "side by side")
            QCOMPARE(second.body, first.body);
        else
            QCOMPARE(second.status(), records == 2);
        // Equal replies alone would not reveal a second record stored behind them.
        QCOMPARE(this->records(endpoint, who, text), records);
    }

    void refusalsAreJudgedAgain()
    {
        // A copy of a refused request is not answered from memory: the refusal made nothing.
        const std::string text = "Sent before signing in";
        Fields fields = form("/add-doubt", student, text);
        // Everything but the token is valid, so the refusal can be pinned to it by its message.
        fields.front().content = "not-a-token";
        const std::string body = multipart(fields, "qorRefused");
        const Response refused = send(service, "/add-doubt", body, "multipart/form-data; boundary=qorRefused");
        QCOMPARE(refused.message(), QStringLiteral("User token not available"));
        QVERIFY(!send(service, "/add-doubt", body, "multipart/form-data; boundary=qorRefused").status());
    }

    void copiesAfterTheWindowAreNewRequests()
    {
        // A separate service, so the tokens in the map don't apply and the student signs in again.
        // The sleep below has to outlast the window set here.
        QorService shortWindow({"--seed", "demo", "--resend-window", "1"});
        QVERIFY2(shortWindow.isRunning(), qPrintable(shortWindow.error()));
        Api api(shortWindow);
        const std::string token = api.login(student, studentPassword);
        const QString text = "Asked twice, a while apart";
        const std::string body = multipart({field("token", token), field("message", text.toStdString()),
                                            field("subject_id", "1"), field("topic_id", "")},
                                           "qorLater");
        QVERIFY(send(shortWindow, "/add-doubt", body, "multipart/form-data; boundary=qorLater").status());
        // The window runs from the first reply, which has arrived.
        QThread::msleep(1500);
        // Success proves little here, because a remembered reply would also report it. The count
        // of 2 below is what shows that the second request was carried out.
        QVERIFY(send(shortWindow, "/add-doubt", body, "multipart/form-data; boundary=qorLater").status());
        int count = 0;
        for (const QJsonValue& doubt : api.post("/doubts-list", {field("token", token), field("type", "my")}).list())
            count += doubt["message"].toString() == text;
        QCOMPARE(count, 2);
    }
};

QTEST_GUILESS_MAIN(ServiceResendsTest)
#include "tst_service_resends.moc"

// Doubts with attachments and replies, live class lists and chat, and data kept across restarts.
#include "servicetest.h"

#include <QDirIterator>
#include <QtTest>

using namespace servicetest;

// Runs a service seeded with demo data and drives it through its API as two students and a
// teacher, checking the doubts, chats and live class lists it answers with. Requests go through
// one helper that puts the caller's token in front of the fields, and the tokens are fetched once
// before the tests. Qt Test runs the slots in the order they are declared, and that order matters:
// the restart test at the end looks for the doubt and the chat message that earlier slots stored.
// The test of teachers posting on their own starts a second service, so its messages stay out of
// the shared chats.
class ServiceDoubtsLiveTest : public QObject
{
    Q_OBJECT

    QorService service{{"--seed", "demo"}};
    // Filled by initTestCase and kept for the whole run. They are not fetched again after the
    // restart, which is how the last test shows that sessions survive it.
    std::string studentToken, teacherToken, classmateToken;

    // Posts to the service as the owner of the token. The fields are taken by value, so putting
    // the token in front leaves the caller's form as it was.
    Response call(const std::string& token, const std::string& path, Fields fields)
    {
        fields.insert(fields.begin(), field("token", token));
        return Api(service).post(path, fields);
    }

    // Builds a complete ask form: the message, the subject, an empty topic and the four attachment
    // keys in a fixed order, whichever of them the caller supplies. An attachment under a name
    // other than those four is left out of the form.
    static Fields doubtForm(const std::string& message, const std::string& subject, const Fields& attachments = {})
    {
        Fields form{field("message", message), field("subject_id", subject), field("topic_id", "")};
        for (const char* name : {"doubt_image", "doubt_audio", "doubt_pdf", "doubt_video"}) {
            // Looks the attachment up by its field name, so the caller may list attachments in any
            // order; the first of two with the same name wins.
            auto found
                = std::find_if(attachments.begin(), attachments.end(), [&](const auto& a) { return a.name == name; });
            // A missing attachment still goes out as an empty text field. The service must take
            // that as no file, since the restart test posts a doubt with all four empty and
            // expects success.
            form.push_back(found != attachments.end() ? *found : field(name, ""));
        }
        return form;
    }

    // Fetches the doubt list afresh and returns the first doubt whose message matches exactly, so
    // repeated calls see progress change. The text must be the stored one, without spaces the
    // service may have trimmed.
    QJsonObject doubtWithMessage(const std::string& token, const QString& message, const std::string& type = "my")
    {
        Fields form;
        // An empty type drops the field altogether instead of sending it blank; the teacher's list
        // is asked for that way.
        if (!type.empty())
            form.push_back(field("type", type));
        for (const QJsonValue& doubt : call(token, "/doubts-list", form).list()) {
            if (doubt["message"].toString() == message)
                return doubt.toObject();
        }
        // No match gives an empty object, which callers test with isEmpty(). Reading a key from it
        // yields a default such as 0, so check for emptiness before trusting a value.
        return {};
    }

private slots:
    // Qt Test calls this before the other slots, and skips them if a check here fails, so the
    // tests can rely on a running service and three tokens.
    void initTestCase()
    {
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        Api api(service);
        studentToken = api.login(student, studentPassword);
        teacherToken = api.login(teacher, teacherPassword);
        classmateToken = api.login(classmate, studentPassword);
        QVERIFY(!studentToken.empty() && !teacherToken.empty() && !classmateToken.empty());
    }

    // Checks the two lists behind the ask form: the subjects of the courses the student holds, and
    // the topics of one chosen subject.
    void askFormChoices()
    {
        const QJsonArray subjects = call(studentToken, "/subjects", {}).list();
        QCOMPARE(subjects.size(), 6); // two per held course
        // QJsonValue has one type for numbers, so isDouble() here means that the id is a JSON
        // number and not text.
        QVERIFY(subjects[0]["id"].isDouble() && subjects[0]["name"].isString());
        const Response topics
            = call(studentToken, "/topics", {field("subject_id", std::to_string(subjects[0]["id"].toInt()))});
        QCOMPARE(topics.list().size(), 2);
        QVERIFY(!call(studentToken, "/topics", {field("subject_id", "7")}).status()); // a course not held
    }

    // Follows one doubt from the student's upload through the teacher's reply to the student's
    // view of both, then checks that a classmate cannot reach it. The doubt stays in the database,
    // and dataSurvivesARestart looks for it by its message.
    void doubtWithAttachmentsGoesBothWays()
    {
        // As the client sends them: every file as application/octet-stream under its own name,
        // which on Windows is the whole path and may lack an extension.
        const std::string picture = pngBytes(), pdf = pdfBytes("question");
        // The length is given so that exactly these four bytes are taken. Neither the name sent
        // with this file, which has no extension, nor its content type says AAC, so the .aac
        // ending checked further down has to come from elsewhere, such as the leading bytes.
        const std::string audio = std::string("\xFF\xF1\x50\x80", 4) + std::string(300, 'a'); // ADTS AAC
        const QString message = QStringLiteral("Why is the sky blue?");
        Response reply
            = call(studentToken, "/add-doubt",
                   doubtForm(message.toStdString(), "2",
                             {file("doubt_image", picture, "C:\\Users\\asha\\sky.png", "application/octet-stream"),
                              file("doubt_audio", audio, "../../note", "application/octet-stream"),
                              file("doubt_pdf", pdf, "question.pdf", "application/octet-stream")}));
        QVERIFY2(reply.status(), qPrintable(reply.message()));

        // The post is judged by its status alone, so the new doubt, with its id and file
        // addresses, is found again by its message.
        const QJsonObject doubt = doubtWithMessage(studentToken, message);
        QVERIFY(!doubt.isEmpty());
        // Progress is 0 while the doubt is unanswered; the same field is read again after the
        // teacher's reply and must then be 1.
        QCOMPARE(doubt["progress"].toInt(), 0);
        QCOMPARE(doubt["subject"].toString(), QStringLiteral("Optics"));
        Api api(service);
        const std::pair<const char*, std::string> attachments[]
            = {{"doubt_image", picture}, {"doubt_audio", audio}, {"doubt_pdf", pdf}};
        // Each file is fetched back from the address in the doubt and compared byte for byte, so a
        // file stored under the wrong key or altered on the way fails here.
        for (const auto& [key, bytes] : attachments) {
            const QString address = doubt[key].toString();
            QVERIFY2(address.startsWith(service.origin() + "/files/uploads/"), qPrintable(address));
            const auto stored = api.fetch(address);
            QVERIFY(stored && stored->status == 200);
            QCOMPARE(stored->body, bytes);
        }
        QVERIFY(doubt["doubt_audio"].toString().endsWith(".aac"));
        // Walks the whole data folder to show that no stored file kept the name the client sent.
        // The call to next() has to come first, as it moves to the entry that filePath() then
        // names.
        for (QDirIterator it(service.dataDir(), QDirIterator::Subdirectories); it.hasNext();)
            QVERIFY(!it.next().endsWith("note") && !it.filePath().endsWith("sky.png"));

        // The teacher sees it, answers, and the answer resolves it.
        const QJsonObject seen = doubtWithMessage(teacherToken, message, "");
        QCOMPARE(seen["id"], doubt["id"]);
        const std::string id = std::to_string(doubt["id"].toInt());
        // The reply is sent with spaces at both ends; the conversation read back must hold it
        // without them.
        reply = call(teacherToken, "/add-doubt-reply",
                     {field("message", "  Rayleigh scattering.  "), field("doubt_id", id), field("doubt_image", ""),
                      field("doubt_audio", ""), field("doubt_pdf", ""), field("doubt_video", "")});
        QVERIFY2(reply.status(), qPrintable(reply.message()));
        const QJsonArray conversation = call(studentToken, "/doubt-reply-list", {field("doubt_id", id)}).list();
        // Two entries after a single reply: the conversation starts with the student's own
        // question, and the answer follows it.
        QCOMPARE(conversation.size(), 2);
        QCOMPARE(conversation[0]["role"].toString(), QStringLiteral("Student"));
        QCOMPARE(conversation[0]["message"].toString(), message);
        QCOMPARE(conversation[1]["role"].toString(), QStringLiteral("Teacher"));
        QCOMPARE(conversation[1]["message"].toString(), QStringLiteral("Rayleigh scattering."));
        QCOMPARE(doubtWithMessage(studentToken, message)["progress"].toInt(), 1);

        // Another student learns nothing of it.
        QCOMPARE(call(classmateToken, "/doubt-reply-list", {field("doubt_id", id)}).message(),
                 QStringLiteral("Doubt not found."));
        // The classmate must not be able to write into the conversation either, even with the
        // right doubt id.
        QVERIFY(
            !call(classmateToken, "/add-doubt-reply", {field("message", "me too"), field("doubt_id", id)}).status());
        QVERIFY(doubtWithMessage(classmateToken, message).isEmpty());
    }

    // Depends on the demo data and on the doubt added just before. Order is judged by comparing
    // the ids of the first and last entries, and each entry must belong to the student who asks.
    void studentListIsOldestFirst()
    {
        const QJsonArray list = call(studentToken, "/doubts-list", {field("type", "my")}).list();
        QVERIFY(list.size() >= 3);
        for (const QJsonValue& doubt : list)
            QCOMPARE(doubt["user"].toString(), QStringLiteral("Asha Verma"));
        QVERIFY(list.first()["id"].toInt() < list.last()["id"].toInt());
    }

    // Each row holds one form the service must refuse and a fragment of the message it must give.
    // The attachment column is a keyword that doubtRefusals turns into a form field.
    void doubtRefusals_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("attachment"); // "", "bad image", "bad pdf", "image as text"
        QTest::addColumn<QString>("error");
        QTest::newRow("no subject") << "Hello"
                                    << ""
                                    << ""
                                    << "subject_id is required";
        QTest::newRow("unknown subject") << "Hello"
                                         << "999"
                                         << ""
                                         << "Subject not found";
        // Subject 7 exists but belongs to a course this student does not hold, so the message
        // differs from the one for an unknown subject.
        QTest::newRow("course not held") << "Hello"
                                         << "7"
                                         << ""
                                         << "not enrolled";
        QTest::newRow("spaces only") << "   "
                                     << "1"
                                     << ""
                                     << "Please write";
        QTest::newRow("not a picture") << "See image"
                                       << "1"
                                       << "bad image"
                                       << "picture";
        QTest::newRow("not a PDF") << "See PDF"
                                   << "1"
                                   << "bad pdf"
                                   << "PDF";
        QTest::newRow("text where a file goes") << "See"
                                                << "1"
                                                << "image as text"
                                                << "must be a file";
    }
    // Sends one broken form and checks both halves of a refusal: the message names the cause, and
    // the student's list has not grown.
    void doubtRefusals()
    {
        QFETCH(QString, message);
        QFETCH(QString, subject);
        QFETCH(QString, attachment);
        QFETCH(QString, error);
        Fields attachments;
        // The name and content type claim a picture while the content is markup, so the refusal
        // has to rest on the bytes. The PDF case works the same way, and the third sends plain
        // text where a file belongs.
        if (attachment == "bad image")
            attachments.push_back(file("doubt_image", "<script>alert(1)</script>", "x.jpg", "image/jpeg"));
        else if (attachment == "bad pdf")
            attachments.push_back(file("doubt_pdf", "<html></html>", "x.pdf", "application/pdf"));
        else if (attachment == "image as text")
            attachments.push_back(field("doubt_image", "/etc/passwd"));
        const int before = call(studentToken, "/doubts-list", {field("type", "my")}).list().size();
        const Response reply
            = call(studentToken, "/add-doubt", doubtForm(message.toStdString(), subject.toStdString(), attachments));
        // A refused form is still an HTTP 200; the refusal is carried by the status and message in
        // the body.
        QCOMPARE(reply.http, 200);
        QVERIFY(!reply.status());
        QVERIFY2(reply.message().contains(error), qPrintable(reply.message()));
        QCOMPARE(call(studentToken, "/doubts-list", {field("type", "my")}).list().size(), before);
    }

    void liveClassLists_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("count");
        QTest::newRow("live") << "Live" << 2;
        QTest::newRow("upcoming") << "Upcoming" << 2;
        QTest::newRow("completed") << "Completed" << 2;
    }
    // Runs once for each status. The counts are those of the demo data, so a change to the seeded
    // classes must be matched in the rows.
    void liveClassLists()
    {
        QFETCH(QString, status);
        QFETCH(int, count);
        const Response reply = call(studentToken, "/user-live-courses", {field("status", status.toStdString())});
        QVERIFY(reply.status());
        QCOMPARE(reply.list().size(), count);
        for (const QJsonValue& live : reply.list()) {
            // The key is passed as the failure message, so a failing run names the field that is
            // not text.
            for (const char* key : {"title", "video_type", "start_time", "end_time", "thumbnail", "video_url"})
                QVERIFY2(live[key].isString(), key);
            QVERIFY(live["video_id"].isDouble() && live["subject_id"].isDouble());
        }
        QVERIFY(!call(studentToken, "/user-live-courses", {field("status", "Yesterday")}).status());
    }

    // Posts as student and teacher into the first live class, then tries the messages the service
    // must refuse. The teacher's message has to remain the last one stored, because
    // dataSurvivesARestart reads it back.
    void chatOfALiveClass()
    {
        const QJsonObject live
            = call(studentToken, "/user-live-courses", {field("status", "Live")}).list().first().toObject();
        const std::string video = std::to_string(live["video_id"].toInt());
        const std::string subject = std::to_string(live["subject_id"].toInt());
        Response reply = call(studentToken, "/get-all-chat", {field("video_id", video)});
        QVERIFY(reply.status());
        // Counted first so that messages already in the chat do not matter. If there were 3, the
        // two new ones are at indexes 3 and 4.
        const int before = reply.object()["chat"].toArray().size();
        QVERIFY(reply.object().value("teacher_info")["teacher_name"].isString());

        QVERIFY(call(studentToken, "/send-comment",
                     {field("message", "Is this on the test?"), field("video_id", video), field("subject_id", subject)})
                    .status());
        QVERIFY(call(teacherToken, "/send-comment",
                     {field("message", "Yes."), field("video_id", video), field("subject_id", subject)})
                    .status());
        const QJsonArray chat
            = call(studentToken, "/get-all-chat", {field("video_id", video)}).object()["chat"].toArray();
        QCOMPARE(chat.size(), before + 2);
        QCOMPARE(chat[before]["message"].toString(), QStringLiteral("Is this on the test?"));
        // The type tells the sides apart: 2 for the student's message, 1 for the teacher's.
        QCOMPARE(chat[before]["user_type"].toInt(), 2);
        QCOMPARE(chat[before + 1]["user_name"].toString(), QStringLiteral("Vikram Rao"));
        QCOMPARE(chat[before + 1]["user_type"].toInt(), 1);

        QVERIFY(!call(studentToken, "/send-comment",
                      {field("message", "   "), field("video_id", video), field("subject_id", subject)})
                     .status());
        QVERIFY(!call(studentToken, "/send-comment",
                      {field("message", "Hi"), field("video_id", video), field("subject_id", "999")})
                     .status());
        QVERIFY(!call(studentToken, "/get-all-chat", {field("video_id", "99999")}).status());
        const QJsonObject done
            = call(studentToken, "/user-live-courses", {field("status", "Completed")}).list().first().toObject();
        // Uses the video and subject ids of a class that is over, so the class having ended is
        // what the refusal must be about.
        reply = call(studentToken, "/send-comment",
                     {field("message", "Late"), field("video_id", std::to_string(done["video_id"].toInt())),
                      field("subject_id", std::to_string(done["subject_id"].toInt()))});
        QVERIFY(!reply.status());
        QVERIFY(reply.message().contains("live"));
    }

    // With --class-chatter the teacher of each live class posts on their own;
    // classes that are over stay as they were.
    void teachersTalkInLiveClasses()
    {
        // A service of its own, because messages arriving unasked would upset the exact chat
        // counts and the last message that other tests check in the shared one.
        QorService chatty{{"--seed", "demo", "--class-chatter", "1"}};
        QVERIFY2(chatty.isRunning(), qPrintable(chatty.error()));
        Api api(chatty);
        const std::string token = api.login(student, studentPassword);
        // Returns the chat of the first class with the given status. Both requests are made again
        // on each call, which is what lets the wait below see new messages.
        auto chatOf = [&](const char* status) {
            const QJsonObject live = api.post("/user-live-courses", {field("token", token), field("status", status)})
                                         .list()
                                         .first()
                                         .toObject();
            return api
                .post("/get-all-chat",
                      {field("token", token), field("video_id", std::to_string(live["video_id"].toInt()))})
                .object()["chat"]
                .toArray();
        };
        const qsizetype live = chatOf("Live").size();
        const qsizetype done = chatOf("Completed").size();
        // Polls for up to 20 seconds and goes on as soon as two new messages are in. Two are
        // needed because the last check compares a pair.
        QTRY_VERIFY_WITH_TIMEOUT(chatOf("Live").size() >= live + 2, 20000);
        const QJsonArray chat = chatOf("Live");
        QCOMPARE(chat.last()["user_type"].toInt(), 1);
        QCOMPARE(chat.last()["user_name"].toString(), QStringLiteral("Vikram Rao"));
        QVERIFY(chat.last()["message"].toString() != chat[chat.size() - 2]["message"].toString());
        QCOMPARE(chatOf("Completed").size(), done);
    }

    // Adds one more doubt, restarts the service, and then finds that doubt, the earlier one with
    // files and the last chat message using the old token. Run alone, without the slots before it,
    // it lacks two of the three.
    void dataSurvivesARestart()
    {
        QVERIFY(call(studentToken, "/add-doubt", doubtForm("Kept across restarts?", "1")).status());
        QVERIFY(service.restart());
        // Sessions survive too: tokens live in the database.
        QVERIFY(!doubtWithMessage(studentToken, QStringLiteral("Kept across restarts?")).isEmpty());
        QVERIFY(!doubtWithMessage(studentToken, QStringLiteral("Why is the sky blue?")).isEmpty());
        const QJsonObject live
            = call(studentToken, "/user-live-courses", {field("status", "Live")}).list().first().toObject();
        const QJsonArray chat
            = call(studentToken, "/get-all-chat", {field("video_id", std::to_string(live["video_id"].toInt()))})
                  .object()["chat"]
                  .toArray();
        // The refused messages came after this one in the chat test, so finding it last also shows
        // that none of them was stored.
        QCOMPARE(chat.last()["message"].toString(), QStringLiteral("Yes."));
    }
};

QTEST_GUILESS_MAIN(ServiceDoubtsLiveTest)
#include "tst_service_doubts_live.moc"

// The course holders against the real service: the library, subjects, topics
// and contents loads with what went over the wire, and the PDF download to the
// documents folder; a canned server for the reply shapes the service never sends.
#include "api/filedownload.h"
#include "authtesting.h"
#include "core/paths.h"
#include "courses/coursedetailsprovider.h"
#include "courses/libraryprovider.h"
#include "courses/subjectsprovider.h"
#include "courses/topicsprovider.h"
#include "root/myapp.h"
#include "session/session.h"
#include "session/userprovider.h"
#include "video/videodetailprovider.h"

#include <QAbstractItemModelTester>
#include <QCoroTask>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace authtesting;

namespace {

// The fields of the newest request of a path, as "name=value".
QStringList sentFields(QorService& service, const QString& path)
{
    // The fields keep the order the service reports them in, so the callers that compare against a
    // whole list check the order as well as the values.
    QStringList out;
    // With no request recorded yet, first() gives an undefined value and the chain below ends in
    // an empty array, so the result is an empty list. The tests that poll for a request to arrive
    // rely on this.
    const QJsonArray sent = service.requests(path, 1);
    for (const QJsonValue& f : sent.first().toObject().value("fields").toArray())
        out << f["name"].toString() + "=" + f["value"].toString();
    return out;
}

// Every page the navigator was asked to push, as "Screen address".
class Pushes
{
public:
    Pushes()
    {
        // There is no context object, so Qt does not end this connection by itself. The lambda
        // holds this object's address, which is why the destructor has to disconnect.
        m_connection = QObject::connect(Navigator::instance(), &Navigator::navigate,
                                        [this](Navigator::Operation, const QString& screen, const QVariantMap& p) {
                                            // The folder and the last suffix are cut off, so a
                                            // path ending in "/PDFViewWEB.qml" gives "PDFViewWEB".
                                            // A push without an address leaves the name and a
                                            // trailing space.
                                            list << QFileInfo(QUrl(screen).path()).completeBaseName() + " "
                                                    + p.value("address").toString();
                                        });
    }
    // The navigator is a shared instance that goes on emitting after this object is gone; without
    // the disconnect the lambda would write into a destroyed list.
    ~Pushes() { QObject::disconnect(m_connection); }
    QStringList list;

private:
    QMetaObject::Connection m_connection;
};

// Hidden files are listed too, so a partial download under a dotted name would show up in the
// comparisons. A folder that does not exist gives an empty list.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// One service process and one signed-in session serve all the tests, which QtTest runs in the
// order they are declared. Each test builds its own providers on that session, so what carries
// over between tests is the service, the session, the client configuration and the files in the
// documents folder.
class CoursesTest : public QObject
{
    Q_OBJECT
private slots:
    // A check that fails here makes QtTest skip the test functions, so they may take a running
    // service and a non-empty token for granted.
    void initTestCase()
    {
        // The root is set before the sign-in and the downloads, so that paths asked for later are
        // resolved against the temporary directory.
        paths::setRoot(m_root.path());
        QVERIFY2(m_service.isRunning(), qPrintable(m_service.error()));
        Navigator::instance()->attach();
        configure(m_service);
        QVERIFY(signIn(m_service, "9876543210", "student123"));
        m_token = session()->token();
        QVERIFY(!m_token.isEmpty());
    }

    // Runs before each test and before each data row. Some tests point the client at a canned
    // server or leave a fault standing, and this puts the real service back and drains the
    // messages, so that takeMessages() in a test returns just its own.
    void init()
    {
        configure(m_service);
        clearFaults(m_service);
        takeMessages();
    }

    void libraryLoadsTheUsersCourses()
    {
        LibraryProvider library(session());
        // The tester is attached before the load so that it checks the model's signals while rows
        // come and go, and reports a breach as a test failure. Declared after the provider, it is
        // destroyed before it.
        QAbstractItemModelTester tester(library.courses(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A planted text: the check for an empty error further down would prove nothing if no
        // error had been there to clear.
        library.setError("old failure");
        QVERIFY(wait(library.getUserCoursesTask()));
        QCOMPARE(library.status(), Status::loaded);
        QCOMPARE(library.courseList()->size(), 3);
        QCOMPARE(library.courses()->rowCount(), 3);
        QVERIFY(library.error().isEmpty());
        // The course that never ends has no days left to show.
        QVERIFY(!library.courseList()->at(2).remaningDays);
        // payment_mode is sent even though it is blank; leaving the field out would fail this
        // comparison.
        QCOMPARE(sentFields(m_service, "/user-courses"), QStringList({"payment_mode=", "token=" + m_token}));
        QVERIFY(takeMessages().isEmpty());

        // A new load empties the list before it asks.
        auto task = library.getUserCoursesTask();
        // No event loop runs between the call and these checks. The task starts running when it is
        // called, so they see what it set before it first waited for the reply.
        QVERIFY(!library.courseList().has_value());
        QCOMPARE(library.courses()->rowCount(), 0);
        QCOMPARE(library.status(), Status::loading);
        // A task can be moved but not copied, so the one already running is handed over to be
        // waited for.
        QVERIFY(wait(std::move(task)));
        QCOMPARE(library.courses()->rowCount(), 3);
    }

    void libraryFailures_data()
    {
        // The error column is the text the provider holds afterwards, not just what the reply
        // brought: the test plants "earlier" first, and a row expecting "earlier" says the load
        // left it alone.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QList<Message>>("messages");
        // This reply can be read and is a plain refusal, so its message replaces the planted text
        // and is also shown to the user.
        QTest::newRow("status false") << QByteArray("{\"status\": false, \"message\": \"No active plan.\"}")
                                      << "No active plan." << QList<Message>{error("No active plan.")};
        // Unreadable: no list and no message; the earlier error text stays.
        QTest::newRow("wrong type") << QByteArray(
            "{\"status\": true, \"data\": [{\"id\": \"5\", \"title\": \"t\", \"image\": \"i\"}]}")
                                    << "earlier" << QList<Message>{};
        QTest::newRow("missing key") << QByteArray("{\"status\": true, \"data\": [{\"id\": 5, \"title\": \"t\"}]}")
                                     << "earlier" << QList<Message>{};
        QTest::newRow("not a list") << QByteArray("{\"status\": true, \"data\": {\"id\": 5}}") << "earlier"
                                    << QList<Message>{};
    }
    void libraryFailures()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, error);
        QFETCH(QList<Message>, messages);
        // Each row is answered with HTTP 200, so the outcome depends on the body alone.
        CannedServer server(200, reply);
        configure(server.baseUrl(), "key");
        LibraryProvider library(session());
        library.setError("earlier");
        QVERIFY(wait(library.getUserCoursesTask()));
        // The status says that the load has ended, not that it succeeded: it is loaded even for an
        // unreadable reply. Success has to be read from courseList() or hasCourses().
        QCOMPARE(library.status(), Status::loaded);
        QVERIFY(!library.courseList().has_value());
        QVERIFY(!library.hasCourses());
        QCOMPARE(library.error(), error);
        QCOMPARE(takeMessages(), messages);
    }

    void walkFromCourseToContents()
    {
        LibraryProvider library(session());
        QVERIFY(wait(library.getUserCoursesTask()));
        // The ids are taken from the replies rather than written down, so each step asks for
        // something the step before it really returned.
        const qint64 courseId = library.courseList()->first().id;

        SubjectsProvider subjects(session());
        QVERIFY(wait(subjects.getSubjectsTask(courseId)));
        QCOMPARE(subjects.subjects()->rowCount(), 2);
        const qint64 subjectId = subjects.subjectList()->first().subjectId;
        QCOMPARE(sentFields(m_service, "/course-subject"),
                 QStringList({"course_id=" + QString::number(courseId), "token=" + m_token}));

        TopicsProvider topics(session());
        QVERIFY(wait(topics.getTopicsTask(courseId, subjectId)));
        QCOMPARE(topics.topicList()->size(), 2);
        QCOMPARE(sentFields(m_service, "/subject-topic"),
                 QStringList({"course_id=" + QString::number(courseId), "subject_id=" + QString::number(subjectId),
                              "token=" + m_token}));

        // "Work and Energy" keeps its notes closed: videos first, notes give their message.
        CourseDetailsProvider details(session());
        // A copy, so the topic id does not depend on the provider's list staying as it is.
        const SubTopicRes closedNotes = topics.topicList()->at(1);
        QVERIFY(wait(details.getCourseDetailsTask(courseId, subjectId, closedNotes.topicId)));
        QCOMPARE(sentFields(m_service, "/course-content"),
                 QStringList({"course_id=" + QString::number(courseId), "subject_id=" + QString::number(subjectId),
                              "topic_id=" + QString::number(closedNotes.topicId), "token=" + m_token}));
        QVERIFY(details.hasDetails());
        // The tab index runs through the next checks: 0 is the videos tab with a body of its own,
        // 1 the notes tab, whose body is the plain message while the notes are closed.
        QCOMPARE(details.initialTab(), 0);
        QCOMPARE(details.tabBody(0), QStringLiteral("course_video"));
        QCOMPARE(details.tabBody(1), QStringLiteral("message"));
        QVERIFY(details.tabMessage(1).startsWith("Notes for this topic"));
        QCOMPARE(details.videos()->rowCount(), 2);
        QCOMPARE(details.pdfs()->rowCount(), 0);

        // A topic of another subject is refused by the service: an info message.
        QVERIFY(wait(details.getCourseDetailsTask(courseId, subjectId, 999999)));
        // The same provider held two videos a moment ago, so this also shows that a refused load
        // drops the details of the one before.
        QVERIFY(!details.hasDetails());
        QCOMPARE(details.error(), QStringLiteral("Topic not found in this subject."));
        QCOMPARE(takeMessages(), QList<Message>{info("Topic not found in this subject.")});
    }

    // A reply for an earlier load than the latest changes nothing: the student
    // opened something else meanwhile. The earlier request is held back by the
    // service until the later one has been answered and shown.
    void lateReplyOfAnEarlierLoadIsDropped()
    {
        const auto path = firstSubjectTopics();
        QVERIFY(path && path->topics.size() == 2);
        // The fields are unpacked in the order TopicPath declares them: course, subject, topics.
        const auto [courseId, subjectId, topicIds] = *path;
        const qint64 firstTopic = topicIds.at(0);
        const qint64 secondTopic = topicIds.at(1);
        SubjectsProvider subjects(session());

        // Subjects: an unknown course (refused) asked first, the real one second.
        QVERIFY(m_service.injectFault("/course-subject", "delay", 1, 3000));
        auto earlier = subjects.getSubjectsTask(999999);
        // The later load must not start until the service has recorded the earlier one. Otherwise
        // the later request could arrive first and take the delay, and the replies would come back
        // in the order they were asked.
        QVERIFY(QTest::qWaitFor([&] { return sentFields(m_service, "/course-subject").contains("course_id=999999"); }));
        QVERIFY(wait(subjects.getSubjectsTask(courseId)));
        QCOMPARE(subjects.pageState(), PageState::content);
        QVERIFY(wait(std::move(earlier)));
        // The same state is checked before and after the earlier task ends; the second check is
        // the one that a late refusal would break.
        QCOMPARE(subjects.pageState(), PageState::content);
        QCOMPARE(subjects.subjects()->rowCount(), 2);
        QVERIFY(subjects.error().isEmpty());
        QVERIFY(takeMessages().isEmpty()); // nor is the refusal told

        // Contents: the first topic asked first, the second one shown.
        CourseDetailsProvider details(session());
        QVERIFY(m_service.injectFault("/course-content", "delay", 1, 3000));
        auto earlierTopic = details.getCourseDetailsTask(courseId, subjectId, firstTopic);
        const QString firstField = "topic_id=" + QString::number(firstTopic);
        QVERIFY(QTest::qWaitFor([&] { return sentFields(m_service, "/course-content").contains(firstField); }));
        QVERIFY(wait(details.getCourseDetailsTask(courseId, subjectId, secondTopic)));
        // The first row is kept as well as the count, since both topics have two videos and the
        // count alone could not tell one topic's list from the other's.
        const QVariantMap shownVideo = details.videos()->get(0);
        const int videos = details.videos()->rowCount();
        QVERIFY(wait(std::move(earlierTopic)));
        QCOMPARE(details.status(), Status::loaded);
        QCOMPARE(details.videos()->rowCount(), videos);
        QCOMPARE(details.videos()->get(0), shownVideo);
        QCOMPARE(details.tabBody(1), QStringLiteral("message")); // the second topic keeps its notes closed
        // Its lessons were opened in the topic asked for last.
        QCOMPARE(details.topic().topicId, secondTopic);
    }

    // A course row opens the subjects of its course; a video row the course
    // video page of its lesson, hosted or not; the selected tab's caption,
    // body and message follow the selection.
    void rowsOpenTheirPages()
    {
        const auto path = firstSubjectTopics();
        QVERIFY(path);
        CourseDetailsProvider details(session());
        QVERIFY(wait(details.getCourseDetailsTask(path->course, path->subject, path->topics.first())));
        QCOMPARE(details.topic().courseId, path->course);
        QCOMPARE(details.topic().subjectId, path->subject);
        QCOMPARE(details.topic().topicId, path->topics.first());
        QCOMPARE(details.videos()->rowCount(), 2);

        // Two lists filled side by side: entry i of screens and entry i of opened come from the
        // same navigation.
        QStringList screens;
        QList<QVariantMap> opened;
        const auto connection = connect(Navigator::instance(), &Navigator::navigate,
                                        [&](Navigator::Operation, const QString& screen, const QVariantMap& p) {
                                            screens << QFileInfo(QUrl(screen).path()).completeBaseName();
                                            opened << p;
                                        });
        for (int row = 0; row < 2; ++row)
            details.openVideo(row);
        // The rows are 0 and 1, so 2 is one past the end. If it opened anything, screens would
        // hold four entries instead of three.
        details.openVideo(2); // no such lesson: nothing
        SubjectsProvider(session()).openCourse({{"id", path->course}, {"title", "Physics Foundation"}});
        // No event loop has run since the first openVideo, so the navigation has to be emitted
        // within the calls themselves to be counted here.
        disconnect(connection);
        QCOMPARE(screens, (QStringList{"CourseVideoPlayer", "CourseVideoPlayer", "ScreenTypeMySubject"}));
        for (int row = 0; row < 2; ++row) {
            const CourseVideo& video = details.videos()->records().at(row);
            QCOMPARE(opened.at(row),
                     (QVariantMap{{"videoUrl", video.videoUrl},
                                  {"videoType", video.videoType},
                                  {"videoId", video.videoId},
                                  {"lessonTitle", video.title},
                                  {"thumbnail", video.thumbnail}}));
        }
        QCOMPARE(details.videos()->records().at(0).videoType, QStringLiteral("bunny_cdn"));
        // The course is passed on as a map under "course", not as separate parameters, so its id
        // is one level further down.
        QCOMPARE(opened.at(2).value("course").toMap().value("id"), QVariant(path->course));

        details.selectTab(1);
        QCOMPARE(details.selectedLable(), QStringLiteral("Notes"));
        QCOMPARE(details.selectedBody(), QStringLiteral("course_pdf"));
        // An index with no tab behind it is accepted as the selection: the caption becomes empty
        // and the body falls back to the message view with a general text.
        details.selectTab(5);
        QVERIFY(details.selectedLable().isEmpty());
        QCOMPARE(details.selectedBody(), QStringLiteral("message"));
        QCOMPARE(details.selectedMessage(), QStringLiteral("Something went wrong."));
    }

    // A topic opened anew starts on its opening tab once its first details
    // arrive; a retry keeps the tab the student chose.
    void openingTabAndRetry()
    {
        const auto path = firstSubjectTopics();
        QVERIFY(path && path->topics.size() == 2);
        const auto [courseId, subjectId, topicIds] = *path;
        const qint64 topicId = topicIds.at(1);

        CourseDetailsProvider details(session());
        // One failure only, so the first load meets it and the retry below gets through.
        QVERIFY(m_service.injectFault("/course-content", "http-500", 1));
        details.openTopic(courseId, subjectId, topicId);
        // openTopic is not waited on as a task here, so its end is polled for. Loaded again means
        // ended, and the page state tells that it failed.
        QTRY_COMPARE(details.status(), Status::loaded);
        QCOMPARE(details.pageState(), PageState::error);
        // -1 stands for no tab chosen yet. The failed load leaves it so, which lets the first
        // details that do arrive choose the opening tab.
        QCOMPARE(details.selectedTab(), -1);
        QVERIFY(wait(details.getCourseDetailsTask(courseId, subjectId, topicId))); // the retry
        QCOMPARE(details.pageState(), PageState::content);
        QCOMPARE(details.selectedTab(), 0);
        details.selectTab(1);
        QVERIFY(wait(details.getCourseDetailsTask(courseId, subjectId, topicId)));
        QCOMPARE(details.selectedTab(), 1);
        details.openTopic(courseId, subjectId, topicId);
        // Opening the topic again clears the choice at once, before the reply, even though the ids
        // are the same. Tab 1 goes to -1 here and to 0 when the details arrive.
        QCOMPARE(details.selectedTab(), -1);
        QTRY_COMPARE(details.selectedTab(), 0);
        takeMessages();
    }

    void pdfDownloadEndToEnd()
    {
        CourseDetailsProvider details(session());
        QVERIFY(loadOpenTopic(details));
        // Taken by value, so the address stays at hand for the later checks whatever happens to
        // the provider's record.
        const CoursePdf pdf = details.details()->coursePdf->first();
        QVERIFY(pdf.isDownloadable != 0);
        const QString target = details.targetPath(0);
        QCOMPARE(QFileInfo(target).absolutePath(), QDir(paths::documents()).absolutePath());
        // With the file already in place the provider would open it instead of downloading, as the
        // second half of this test shows.
        QFile::remove(target);

        Pushes pushes;
        QVERIFY(wait(details.askPermissionTask(0)));
        // The permission task ends while the download is still running, so the end of the download
        // has to be polled for separately.
        QVERIFY(details.details()->coursePdf->first().isDownloading);
        QTRY_VERIFY_WITH_TIMEOUT(!details.details()->coursePdf->first().isDownloading, 10000);
        QCOMPARE(takeMessages(), QList<Message>{info("PDF downloaded successfully.")});
        // After a fresh download the page is opened with the service's address; when the file was
        // there already, it is opened with the path in the folder.
        QCOMPARE(pushes.list, QStringList{"PDFViewWEB " + pdf.localFileUrl});
        QVERIFY(QFileInfo(target).size() > 0);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF begins with these five bytes, so an error page saved under the right name would be
        // caught.
        QCOMPARE(file.read(5), QByteArray("%PDF-"));
        // The folder must hold this one file and nothing else, which also rules out a temporary
        // file left beside it.
        QCOMPARE(filesIn(paths::documents()), QStringList{QFileInfo(target).fileName()});
        QCOMPARE(details.downloadProgress(), 0.0);

        // Already there: it opens at once from the folder, nothing is fetched.
        m_service.injectFault(QUrl(pdf.localFileUrl).path(), "http-500");
        // The fault on the file's address would make a fetch fail, so a page that opens without a
        // message must have come from the folder.
        QVERIFY(wait(details.askPermissionTask(0)));
        QVERIFY(!details.details()->coursePdf->first().isDownloading);
        QCOMPARE(pushes.list.last(), "PDFViewWEB " + target);
        QVERIFY(takeMessages().isEmpty());
    }

    void failedDownloadLeavesNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("server error") << "http-500";
        QTest::newRow("cut off") << "truncate";
        QTest::newRow("connection dropped") << "drop";
    }
    void failedDownloadLeavesNothing()
    {
        QFETCH(QString, fault);
        CourseDetailsProvider details(session());
        QVERIFY(loadOpenTopic(details));
        const QString target = details.targetPath(0);
        QFile::remove(target);
        // Taken after the target is removed, so the list is what the folder must look like again
        // once the download has failed.
        const QStringList before = filesIn(paths::documents());
        // Several times over: the HTTP client tries a dropped connection again by itself.
        QVERIFY(m_service.injectFault(QUrl(details.details()->coursePdf->first().localFileUrl).path(), fault, 3));

        Pushes pushes;
        // Called directly, this task lasts until the download is over, so the checks can follow at
        // once. A failed download still ends the task normally, and wait() returns true.
        QVERIFY(wait(details.downloadPDFTask(0, target)));
        QVERIFY(!QFile::exists(target));
        // The whole folder is compared, since a partial file could have been written under a name
        // other than the target's.
        QCOMPARE(filesIn(paths::documents()), before);
        QVERIFY(pushes.list.isEmpty());
        QVERIFY(takeMessages().isEmpty());
        QCOMPARE(details.downloadProgress(), 0.0);
    }

    void progressAndCancel()
    {
        // A note big enough to report progress several times on loopback.
        const QString big = QDir(m_service.dataDir()).filePath("files/demo/notes/big-notes.pdf");
        // 48 is the size in MiB: the finished file is compared with 48 << 20, which is 50331648
        // bytes.
        QVERIFY(writeBigPdf(big, 48));
        const QString address = m_service.origin() + "/files/demo/notes/big-notes.pdf";
        // Two servers take part: this one gives the details of a made-up note, and the address in
        // them leads to the real service, which serves the big file.
        CannedServer contents(200,
                              "{\"status\": true, \"data\": {\"tab_type\": [], \"course_pdf\": ["
                              "{\"pdf_id\": 1, \"pdf_title\": \"Big\", \"is_downloadable\": 1, \"local_file_url\": \""
                                  + address.toUtf8() + "\"}]}}");
        configure(contents.baseUrl(), "key");
        CourseDetailsProvider details(session());
        // The canned reply is the same for whatever is asked, so these ids have no meaning.
        QVERIFY(wait(details.getCourseDetailsTask(1, 1, 1)));
        paths::ensure(paths::documents());
        const QString target = details.targetPath(0);
        // The file name comes from the last part of the address, not from the title, which is
        // "Big".
        QCOMPARE(QFileInfo(target).fileName(), QStringLiteral("big-notes.pdf"));

        // Complete: the progress climbs to the end and the file is whole.
        QList<double> seen;
        // The signal is not limited to progress, so the same value may be recorded more than once;
        // the order check below allows equal neighbours.
        auto connection
            = connect(&details, &CourseDetailsProvider::changed, [&] { seen << details.downloadProgress(); });
        details.downloadingIndex(0, target);
        // The first look is taken at once, so this works because the note is already marked as
        // downloading when downloadingIndex returns.
        QTRY_VERIFY_WITH_TIMEOUT(!details.details()->coursePdf->first().isDownloading, 20000);
        disconnect(connection);
        QCOMPARE(QFileInfo(target).size(), qint64(48) << 20);
        QVERIFY(std::any_of(seen.cbegin(), seen.cend(), [](double v) { return v > 0 && v <= 1; }));
        // The order is checked up to the first 0.0, because the progress goes back to zero at the
        // end. For 0.2, 0.6, 1.0, 0.0 the range is the first three values.
        QVERIFY(std::is_sorted(seen.cbegin(), std::find(seen.cbegin(), seen.cend(), 0.0)));
        QVERIFY(details.progressNotices() > 0);
        // The second download has to start without the file, or the later check that nothing is on
        // disk would find this one.
        QFile::remove(target);
        takeMessages();

        // Cancelled as soon as it shows progress: back to "Download", nothing on disk.
        bool cancelled = false;
        connection = connect(&details, &CourseDetailsProvider::changed, [&] {
            if (!cancelled && details.downloadProgress() > 0) {
                // Set before the cancel call, because cancelling may emit the same signal and
                // enter this lambda again; the flag then keeps it from cancelling twice.
                cancelled = true;
                details.cancleDownload(0);
            }
        });
        Pushes pushes;
        details.downloadingIndex(0, target);
        QTRY_VERIFY_WITH_TIMEOUT(cancelled, 20000);
        disconnect(connection);
        QCOMPARE(details.downloadProgress(), 0.0);
        QVERIFY(!details.details()->coursePdf->first().isDownloading);
        // The record and the model row are checked separately, since the page reads the row and it
        // has to follow the record.
        QVERIFY(!details.pdfs()->get(0).value("isDownloading").toBool());
        // Gives replies and file work still under way time to arrive. Checked at once, the file
        // could be absent merely because it had not been written yet.
        QTest::qWait(300);
        QVERIFY(!QFile::exists(target));
        // Matches the name anywhere in the file name, so a partial file with an added prefix or
        // suffix is found too.
        QVERIFY(filesIn(paths::documents()).filter("big-notes").isEmpty());
        QVERIFY(pushes.list.isEmpty());
        QVERIFY(takeMessages().isEmpty());
        QFile::remove(big);
    }

    void liveClassPage()
    {
        // A class of the demo student, from the class list.
        qint64 videoId = 0;
        QString code;
        // The states are tried in turn and the first with a class in it is used, so the test does
        // not depend on what state the student's classes are in.
        for (const char* status : {"Live", "Completed", "Upcoming"}) {
            Form form{{QStringLiteral("status"), QString::fromLatin1(status)}, {QStringLiteral("token"), m_token}};
            ApiResponse list;
            // wait() reports only whether the task ended, so the reply is carried out through a
            // captured variable. The lambda is a temporary that lives until the whole statement is
            // done, which keeps its captures valid while the coroutine runs.
            QVERIFY(wait([&]() -> QCoro::Task<> { list = co_await apiRequest(form, "/user-live-courses", false); }()));
            const QJsonArray classes = list.data.toArray();
            if (!classes.isEmpty()) {
                // toInteger() gives 0 for a missing or unfit value, so the check after the loop
                // covers both a class without an id and no class at all.
                videoId = classes.first()["video_id"].toInteger();
                code = classes.first()["video_url"].toString();
                break;
            }
        }
        QVERIFY(videoId > 0);

        VideoDetailProvider video(session());
        ApiResponse page;
        QVERIFY(wait([&]() -> QCoro::Task<> { page = co_await video.getVideoTask(code, videoId); }()));
        QVERIFY(page.status);
        QVERIFY(video.hasPageText());
        QCOMPARE(page.data.toString(), video.pageText());
        QVERIFY(video.pageText().contains("<"));
        QCOMPARE(sentFields(m_service, "/live-video"),
                 QStringList({"video_code=" + code, "platform=windows", "video_id=" + QString::number(videoId),
                              "token=" + m_token}));

        // Refused: no page, the service's message for two seconds.
        QVERIFY(wait([&]() -> QCoro::Task<> { page = co_await video.getVideoTask("not-this-class", videoId); }()));
        QVERIFY(!page.status);
        // The same provider held a page from the call before, so a refusal has to clear it and not
        // just leave it standing.
        QVERIFY(!video.hasPageText());
        QCOMPARE(takeMessages(), QList<Message>{error("The video code does not belong to this class.")});
    }

    void clientKeyStaysWithTheService()
    {
        QVERIFY(FileDownload::sendsClientHeaders(QUrl(m_service.origin() + "/files/notes/a.pdf")));
        QVERIFY(!FileDownload::sendsClientHeaders(QUrl("https://elsewhere.example/a.pdf")));
        // A loopback address is not enough by itself: this one, with https and port 1, gets no
        // client headers.
        QVERIFY(!FileDownload::sendsClientHeaders(QUrl("https://127.0.0.1:1/a.pdf")));
    }

private:
    // The first course, its first subject and that subject's topics, as the
    // student walks to them.
    struct TopicPath
    {
        qint64 course = 0;
        qint64 subject = 0;
        QList<qint64> topics;
    };
    // Empty when a load does not finish or brings no entries, so callers must check it before
    // using the ids. Each step tests for entries before taking the first one, and the ids are
    // copied out before the providers go away.
    std::optional<TopicPath> firstSubjectTopics()
    {
        LibraryProvider library(session());
        SubjectsProvider subjects(session());
        TopicsProvider topics(session());
        if (!wait(library.getUserCoursesTask()) || !library.hasCourses())
            return std::nullopt;
        TopicPath path;
        path.course = library.courseList()->first().id;
        if (!wait(subjects.getSubjectsTask(path.course)) || !subjects.hasSubjects())
            return std::nullopt;
        path.subject = subjects.subjectList()->first().subjectId;
        if (!wait(topics.getTopicsTask(path.course, path.subject)) || !topics.hasTopics())
            return std::nullopt;
        for (const SubTopicRes& t : *topics.topicList())
            path.topics << t.topicId;
        return path;
    }

    // "Laws of Motion" of the first course: both tabs open, two notes.
    bool loadOpenTopic(CourseDetailsProvider& details)
    {
        const auto path = firstSubjectTopics();
        // The order matters: each condition guards the next, and coursePdf is an optional that
        // must be known to hold a list before its size is read. When this returns true, callers
        // may take the first note without checking again.
        return path && wait(details.getCourseDetailsTask(path->course, path->subject, path->topics.first()))
            && details.hasDetails() && details.details()->coursePdf && details.details()->coursePdf->size() == 2;
    }

    QTemporaryDir m_root;
    // Constructed with the test object, so the process has been started before initTestCase looks
    // at it. The injectFault calls need the fault switch, and the sign-in and the fixed counts in
    // the tests rest on the demo data.
    QorService m_service{{"--seed", "demo", "--enable-faults"}};
    // Kept from the sign-in so that the recorded requests can be compared with the exact token.
    QString m_token;
};

// The macro creates the application object before the test object, so the service member is built
// with it in place. The moc output is included below because the class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_MAIN(CoursesTest)
#include "tst_courses.moc"

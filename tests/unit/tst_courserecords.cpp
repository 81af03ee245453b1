// The course records as the service sends them, the models their replies
// make (golden snapshots), the tab rules of the contents page and the names
// that downloaded notes get on disk.
#include "core/jsonreader.h"
#include "core/paths.h"
#include "courses/coursedetailsprovider.h"
#include "courses/coursedetailsres.h"
#include "courses/coursesubjectres.h"
#include "courses/subtopicres.h"
#include "courses/usercoursesres.h"
#include "kit/recordmodel.h"
#include "platform/filenames.h"
#include "platform/pdfviewing.h"
#include "support/modelsnapshot.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads the contents reply from the folder named by QOR_TEST_DATA. A file that can't be opened
// ends the whole run through qFatal, so no test goes on with an empty object.
QJsonObject fixture()
{
    QFile file(qEnvironmentVariable("QOR_TEST_DATA") + "/courses/contents.json");
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture missing");
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonValue parse(const QByteArray& text)
{
    // The brackets turn any JSON value into a one-element array, so a bare null or {} goes through
    // the same path as a list: "null" becomes "[null]", whose first element is null.
    return QJsonDocument::fromJson("[" + text + "]").array().first();
}

// A fixture of tests/data/courserecords: the "data" of a real reply.
QJsonValue recordedReply(const QString& name)
{
    QFile file(qEnvironmentVariable("QOR_TEST_DATA") + "/courserecords/" + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture missing");
    // Wrapped as in parse(), since some recorded replies are read as lists and others as one
    // object.
    return QJsonDocument::fromJson("[" + file.readAll() + "]").array().first();
}

// The text of a record list as its model shows it, the model tested on the way.
template <class R> QString modelText(const QString& title, const QList<R>& records)
{
    RecordModel<R> model;
    // Attached before the records are set, so the tester also watches the signals that setRecords
    // sends. In QtTest mode a broken model rule counts as a failure of the running test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setRecords(records);
    return modelsnapshot::text(title, model);
}

TabType tab(const QString& key, bool status, const QString& message = {})
{
    // The label is the key in capitals, so a rule that mixed up label and key would give a
    // different answer in the tab tests.
    return TabType{key.toUpper(), key, status, message};
}

} // namespace

// A slot ending in _data fills a table, and Qt Test runs the slot of the same name without that
// ending once for each row. Records are built afresh inside the slots, so the tests don't depend
// on their order.
class CourseRecordsTest : public QObject
{
    Q_OBJECT
private slots:
    void contentsParse()
    {
        const CourseDetailsRes details = courseDetailsResFromJson(fixture());
        QCOMPARE(details.tabType.size(), 2);
        QCOMPARE(details.tabType.at(1).lable, QStringLiteral("Notes"));
        QVERIFY(!details.tabType.at(1).status);
        QCOMPARE(details.courseVideo->size(), 2);
        // A thumbnail that is not an address still parses; the row shows an icon.
        QVERIFY(details.courseVideo->at(0).hasPicture());
        QVERIFY(!details.courseVideo->at(1).hasPicture());
        // Compared as an optional, so the id must be present as well as equal to 1. The next check
        // is the opposite case, a member with no value.
        QCOMPARE(details.courseVideo->at(1).courseId, std::optional<qint64>(1));
        QVERIFY(!details.courseVideo->at(1).videoQuality);
        QCOMPARE(details.coursePdf->at(1).isDownloadable, 0);
        // Kept as received and written back; absent stays absent.
        QCOMPARE(details.coursePdf->at(0).toJson().value("other_site_url").toObject().value("kept").toArray().size(),
                 2);
        QVERIFY(!details.coursePdf->at(1).toJson().contains("other_site_url"));
        // What goes out reads back the same.
        const CourseDetailsRes again = courseDetailsResFromJson(details.toJson());
        // Comparing the two JSON forms covers all the members that toJson writes, without listing
        // them here.
        QCOMPARE(again.toJson(), details.toJson());
    }

    // Each recorded reply against the snapshot beside it: the models the
    // library, subjects, topics and contents pages are given.
    void recordedRepliesMakeTheirModels_data()
    {
        QTest::addColumn<QString>("fixture");
        // The row name is also the file stem: "topics" reads topics.json and is compared with
        // topics.model.txt. A new name needs both files, and is parsed as a contents reply unless
        // it gets a branch of its own below.
        for (const char* name :
             {"usercourses", "subjects", "topics", "contents", "contents_notesclosed", "contents_videosclosed"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void recordedRepliesMakeTheirModels()
    {
        QFETCH(QString, fixture);
        const QJsonValue data = recordedReply(fixture + ".json");
        QString text;
        if (fixture == "usercourses") {
            text = modelText("courses", userCoursesResFromJson(data));
        } else if (fixture == "subjects") {
            text = modelText("subjects", courseSubjectResFromJson(data));
        } else if (fixture == "topics") {
            text = modelText("topics", subTopicResFromJson(data));
        } else {
            // As the contents holder fills its three lists.
            const CourseDetailsRes details = courseDetailsResFromJson(data);
            // An absent video or PDF list is shown as an empty model, so the text is always made
            // of the same three parts in the same order.
            text = modelText("tabs", details.tabType)
                + modelText("videos", details.courseVideo.value_or(QList<CourseVideo>()))
                + modelText("pdfs", details.coursePdf.value_or(QList<CoursePdf>()));
        }
        const auto result = modelsnapshot::compare(
            text, qEnvironmentVariable("QOR_TEST_DATA") + "/courserecords/" + fixture + ".model.txt");
        QVERIFY2(result.same, qPrintable(result.message));
    }

    void contentsLists_data()
    {
        // A small edit language for the fixture: empty leaves it as it is, "-name" removes a
        // member, and "name=json" puts the parsed JSON in its place.
        QTest::addColumn<QByteArray>("change");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<bool>("hasVideos");
        QTest::addColumn<bool>("hasPdfs");
        QTest::newRow("as sent") << QByteArray() << true << true << true;
        QTest::newRow("no video list") << QByteArray("-course_video") << true << false << true;
        QTest::newRow("null video list") << QByteArray("course_video=null") << true << false << true;
        QTest::newRow("null pdf list") << QByteArray("course_pdf=null") << true << true << false;
        // Unlike the video and PDF lists, the tab list is required. From this row on parsing
        // throws before the last two columns are compared, so their false values are only fillers.
        QTest::newRow("no tab list") << QByteArray("-tab_type") << false << false << false;
        QTest::newRow("null tab list") << QByteArray("tab_type=null") << false << false << false;
        // Types are not converted: the text "true" is no boolean, and in the last row the text "1"
        // is no number.
        QTest::newRow("tab status as text")
            << QByteArray("tab_type=[{\"lable\":\"V\",\"key\":\"k\",\"status\":\"true\",\"message\":\"\"}]") << false
            << false << false;
        QTest::newRow("tab without status")
            << QByteArray("tab_type=[{\"lable\":\"V\",\"key\":\"k\",\"message\":\"\"}]") << false << false << false;
        // Null counts as an absent list, but any other value that is not an array is an error.
        QTest::newRow("video list not a list") << QByteArray("course_video={}") << false << false << false;
        // Here local_file_url is left out. The next row has it, so there only the type of the flag
        // can make parsing fail.
        QTest::newRow("pdf without address")
            << QByteArray("course_pdf=[{\"pdf_id\":1,\"pdf_title\":\"t\",\"is_downloadable\":1}]") << false << false
            << false;
        QTest::newRow("download flag as text") << QByteArray(
            "course_pdf=[{\"pdf_id\":1,\"pdf_title\":\"t\",\"is_downloadable\":\"1\",\"local_file_url\":\"u\"}]")
                                               << false << false << false;
    }
    void contentsLists()
    {
        QFETCH(QByteArray, change);
        QFETCH(bool, parses);
        QFETCH(bool, hasVideos);
        QFETCH(bool, hasPdfs);
        QJsonObject data = fixture();
        if (change.startsWith('-'))
            data.remove(QString::fromLatin1(change.mid(1)));
        else if (!change.isEmpty()) {
            // Only the first equals sign splits the change. "course_video=null" splits at index 12
            // into the member name and the text null, and insert then replaces the member already
            // there.
            const qsizetype eq = change.indexOf('=');
            data.insert(QString::fromLatin1(change.left(eq)), parse(change.mid(eq + 1)));
        }
        try {
            const CourseDetailsRes details = courseDetailsResFromJson(data);
            // Reached only when nothing was thrown, so a row that should fail is caught here. The
            // handler makes the opposite check, and takes no exception but ParseError.
            QVERIFY(parses);
            QCOMPARE(details.courseVideo.has_value(), hasVideos);
            QCOMPARE(details.coursePdf.has_value(), hasPdfs);
        } catch (const json::ParseError&) {
            QVERIFY(!parses);
        }
    }

    void levelListsParse()
    {
        const QJsonValue courses = parse("[{\"id\": 5, \"title\": \"Physics\", \"course_validity\": null, "
                                         "\"image\": \"https://x/p.jpg\"}]");
        const QList<UserCoursesRes> list = userCoursesResFromJson(courses);
        // One of these was sent as null and the other not at all; both must come out unset.
        QVERIFY(!list.first().courseValidity && !list.first().remaningDays);
        QCOMPARE(courseSubjectResFromJson(parse("[{\"subject_id\": 2, \"title\": \"Optics\", \"image\": \"i\"}]"))
                     .first()
                     .subjectId,
                 2);
        QCOMPARE(
            subTopicResFromJson(parse("[{\"topic_id\": 9, \"title\": \"Lenses\", \"image\": \"i\"}]")).first().topicId,
            9);
        // The image is missing here, and a record lacking a required member fails the whole list.
        QVERIFY_THROWS_EXCEPTION(json::ParseError, subTopicResFromJson(parse("[{\"topic_id\": 9, \"title\": \"t\"}]")));
        // A single object is not taken for a list of one.
        QVERIFY_THROWS_EXCEPTION(json::ParseError, courseSubjectResFromJson(parse("{\"subject_id\": 2}")));
    }

    void initialTab_data()
    {
        QTest::addColumn<QList<TabType>>("tabs");
        // Index of the tab chosen at first, or -1 for none; body names what is shown under it.
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("body");
        QTest::newRow("first offered") << QList<TabType>{tab("course_video", true), tab("course_pdf", true)} << 0
                                       << "course_video";
        // A closed first tab is passed over for the open one at index 1.
        QTest::newRow("first closed") << QList<TabType>{tab("course_video", false, "later"), tab("course_pdf", true)}
                                      << 1 << "course_pdf";
        // With both closed the second tab is still selected, but the body is a message instead of
        // a list.
        QTest::newRow("both closed") << QList<TabType>{tab("course_video", false), tab("course_pdf", false, "soon")}
                                     << 1 << "message";
        // A single closed tab is not selected at all, unlike the second of two.
        QTest::newRow("one closed tab") << QList<TabType>{tab("course_video", false)} << -1 << "message";
        QTest::newRow("no tabs") << QList<TabType>{} << -1 << "message";
        // An open tab of an unknown kind can be selected, yet has no body to show.
        QTest::newRow("other kind") << QList<TabType>{tab("quiz", true)} << 0 << "none";
    }
    void initialTab()
    {
        QFETCH(QList<TabType>, tabs);
        QFETCH(int, selected);
        QFETCH(QString, body);
        QCOMPARE(CourseDetailsProvider::initialTabOf(tabs), selected);
        // This must also work for -1, with or without tabs in the list, so the index can't be used
        // before it is checked.
        QCOMPARE(CourseDetailsProvider::tabBodyOf(tabs, selected), body);
    }

    void percentText()
    {
        // Takes a fraction from 0 to 1 and keeps one decimal: 0.425 gives 42.5%, a whole 1 still
        // shows its ".0", and 0.0004 is 0.04 percent, which rounds to 0.0%.
        QCOMPARE(CourseDetailsProvider::percentText(0.425), QStringLiteral("42.5%"));
        QCOMPARE(CourseDetailsProvider::percentText(1), QStringLiteral("100.0%"));
        QCOMPARE(CourseDetailsProvider::percentText(0.0004), QStringLiteral("0.0%"));
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "https://s.example/files/notes/a-notes.pdf"
                               << "a-notes.pdf";
        QTest::newRow("no slash") << "notes.pdf"
                                  << "notes.pdf";
        // Nothing follows the last slash, so the fallback name 12.pdf is used; an empty address
        // and a bare ".." end the same way.
        QTest::newRow("trailing slash") << "https://s.example/files/notes/"
                                        << "12.pdf";
        QTest::newRow("empty") << ""
                               << "12.pdf";
        QTest::newRow("dot dot") << "https://s.example/files/.."
                                 << "12.pdf";
        // The two dots together become one underscore.
        QTest::newRow("dot dot inside") << "https://s.example/x/a..b.pdf"
                                        << "a_b.pdf";
        // The C++ text stands for ..\..\evil.pdf. Each pair of dots and each back-slash gives one
        // underscore, four in all.
        QTest::newRow("back-slashes") << "https://s.example/x/..\\..\\evil.pdf"
                                      << "____evil.pdf";
        // The colon is replaced as well as the back-slashes, so no drive or folder is left in the
        // name.
        QTest::newRow("drive") << "C:\\Windows\\evil.pdf"
                               << "C__Windows_evil.pdf";
        // The leading dot is dropped, or the saved note would be a hidden file on Unix systems.
        QTest::newRow("hidden") << "https://s.example/x/.bashrc"
                                << "bashrc";
        // The query has to go before the last slash is looked for; the other way round, the name
        // would be "2".
        QTest::newRow("query") << "https://s.example/x/n.pdf?sig=1/2"
                               << "n.pdf";
        QTest::newRow("query after name") << "https://s.example/x/n.pdf?sig=1"
                                          << "n.pdf";
    }
    void fileNames()
    {
        QFETCH(QString, address);
        QFETCH(QString, name);
        const QString got = filenames::fromAddress(address, "12.pdf");
        QCOMPARE(got, name);
        // Checked for every row apart from the expected name: the result must stay one plain file
        // name inside its folder.
        QVERIFY(!got.contains('/') && !got.contains('\\') && !got.contains("..") && !got.isEmpty());
    }

    void webViewAddresses()
    {
        QTemporaryDir root;
        paths::setRoot(root.path());
        // The folder must exist before the files and the link are created in it.
        const QString documents = paths::ensure(paths::documents());
        const QString kept = documents + "/notes.pdf";
        const QString outside = root.path() + "/secret.pdf";
        for (const QString& path : {kept, outside}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The link lies inside the documents folder but its target does not.
        QVERIFY(QFile::link(outside, documents + "/link.pdf"));
        QCOMPARE(PdfViewing::webViewAddress("https://s.example/a.pdf"), QStringLiteral("https://s.example/a.pdf"));
        // The canonical path is expected because the temporary folder may itself be reached
        // through a symbolic link.
        QCOMPARE(PdfViewing::webViewAddress(kept), QUrl::fromLocalFile(QFileInfo(kept).canonicalFilePath()).toString());
        QCOMPARE(PdfViewing::webViewAddress(QUrl::fromLocalFile(kept).toString()),
                 QUrl::fromLocalFile(QFileInfo(kept).canonicalFilePath()).toString());
        // An empty address gives an empty result but does not count as refused, so callers can
        // tell "nothing to show" from "not allowed".
        QVERIFY(PdfViewing::webViewAddress("").isEmpty());
        QVERIFY(!PdfViewing::isRefused(""));
        // Nothing but web addresses and our own saved notes.
        for (const QString& refused :
             {outside, documents + "/../secret.pdf", documents + "/link.pdf", QUrl::fromLocalFile(outside).toString(),
              QString("javascript:alert(1)"), QString("ftp://s.example/a.pdf"), QString("https:///a.pdf"),
              documents + "/missing.pdf"}) {
            // The path with ".." and the link both begin with the documents folder, so comparing
            // text alone would let them pass; the path has to be resolved first. The list also
            // holds an https address without a host and a note that doesn't exist.
            QVERIFY2(PdfViewing::isRefused(refused), qPrintable(refused));
        }
        // The temporary folder is deleted when this slot ends, so the root must not go on pointing
        // to it.
        paths::setRoot({});
    }

    void listModel()
    {
        RecordModel<CoursePdf> model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const CourseDetailsRes details = courseDetailsResFromJson(fixture());
        // Set up before setRecords, as a spy counts only the signals sent after it exists.
        QSignalSpy count(&model, &RecordModelBase::countChanged);
        model.setRecords(*details.coursePdf);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(count.size(), 1);
        // Roles are looked up by name, the way a QML delegate finds them, so the test doesn't
        // depend on their numbers.
        const int titleRole = model.roleNames().key("pdfTitle");
        QCOMPARE(model.data(model.index(1), titleRole).toString(), QStringLiteral("Sheet"));
        // The row shows whether the note may be kept, not the service's number.
        const int keptRole = model.roleNames().key("isDownloadable");
        // The record holds the number 0, while the model gives a real boolean.
        QCOMPARE(model.data(model.index(1), keptRole), QVariant(false));
        CoursePdf first = details.coursePdf->first();
        first.isDownloading = true;
        // Created after the list is filled, so it counts the two setRecord calls alone: index 0
        // sends one signal and index 5 none.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setRecord(0, first);
        model.setRecord(5, first); // out of range: nothing
        QCOMPARE(changed.size(), 1);
        QVERIFY(model.get(0).value("isDownloading").toBool());
        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(CourseRecordsTest)
#include "tst_courserecords.moc"

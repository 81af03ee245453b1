// The course screens with the real holders: the contents page's tabs and PDF
// rows from a canned reply, the library list from the service, and the native
// PDF viewer page on a real note, a missing one and a file that is no PDF.
#include "authtesting.h"
#include "core/paths.h"
#include "courses/coursedetailsprovider.h"
#include "courses/libraryprovider.h"
#include "root/myapp.h"
#include "session/userprovider.h"
#include "support/windowdriver.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace authtesting;

void qml_register_types_Qor();

namespace {

QStringList texts(const QList<QQuickItem*>& items)
{
    QStringList out;
    for (QQuickItem* i : items)
        out << i->property("text").toString();
    return out;
}

// A note whose first tab is closed, so the page opens on the notes; one note may
// be kept, the other only read.
const QByteArray kContents
    = "{\"status\": true, \"data\": {\"tab_type\": ["
      "{\"lable\": \"Videos\", \"key\": \"course_video\", \"status\": false, \"message\": \"Videos come later.\"},"
      "{\"lable\": \"Notes\", \"key\": \"course_pdf\", \"status\": true, \"message\": \"\"}],"
      "\"course_video\": null, \"course_pdf\": ["
      "{\"pdf_id\": 1, \"pdf_title\": \"Kept notes\", \"is_downloadable\": 1, \"local_file_url\": \"http://127.0.0.1:1/a.pdf\"},"
      "{\"pdf_id\": 2, \"pdf_title\": \"Read-only sheet\", \"is_downloadable\": 0, \"local_file_url\": \"http://127.0.0.1:1/b.pdf\"}]}}";

} // namespace

class CourseScreensTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        paths::setRoot(m_root.path());
        QVERIFY2(m_service.isRunning(), qPrintable(m_service.error()));
        QQuickStyle::setStyle(QStringLiteral("Material"));
        qml_register_types_Qor();
        MyApp::registerProviders("Qor");
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        Navigator::instance()->attach();
    }

    void contentsPageOpensOnTheOfferedTab()
    {
        CannedServer server(200, kContents);
        configure(server.baseUrl(), "key");
        std::unique_ptr<QQuickWindow> window(load(
            "CourseDetails { anchors.fill: parent; course: ({id: 1}); subject: ({subjectId: 2}); topic: ({topicId: 3}) }"));
        QVERIFY(window);
        auto* details = MyApp::instance()->provider<CourseDetailsProvider>();
        QTRY_VERIFY_WITH_TIMEOUT(details->hasDetails(), 10000);
        QQuickItem* root = window->contentItem();
        // The closed tab has no button; the page opens on the notes.
        QTRY_COMPARE(itemtree::named(root, "pdfTitle").size(), 2);
        QVERIFY(itemtree::named(root, "tab_course_video").isEmpty());
        QCOMPARE(itemtree::named(root, "tab_course_pdf").size(), 1);
        QVERIFY(itemtree::named(root, "tabMessage").isEmpty());
        // Only the note that may be kept offers "Download".
        const QList<QQuickItem*> buttons = itemtree::named(root, "downloadButton");
        QCOMPARE(buttons.size(), 1);
        const QList<QQuickItem*> titles = itemtree::named(root, "pdfTitle");
        QCOMPARE(texts(titles), QStringList({"Kept notes", "Read-only sheet"}));
        QVERIFY(titles.first()->parentItem()->isAncestorOf(buttons.first()));
        QVERIFY(!titles.last()->parentItem()->isAncestorOf(buttons.first()));

        // "Download" starts the download and nothing else: the card under it
        // does not open the note as well. (The address leads nowhere, so the
        // download fails and the row comes back.)
        QStringList pushed;
        auto connection
            = connect(Navigator::instance(), &Navigator::navigate,
                      [&](Navigator::Operation, const QString& screen, const QVariantMap&) { pushed << screen; });
        bool started = false;
        auto watch = connect(details, &CourseDetailsProvider::changed,
                             [&] { started = started || details->details()->coursePdf->first().isDownloading; });
        click(window.get(), buttons.first());
        QTRY_VERIFY(started);
        QTRY_VERIFY(!details->details()->coursePdf->first().isDownloading);
        disconnect(watch);
        QTest::qWait(200);
        QVERIFY2(pushed.isEmpty(), qPrintable(pushed.join(", ")));
        // The card itself opens the note in the web view.
        click(window.get(), titles.last());
        QTRY_COMPARE(pushed.size(), 1);
        QVERIFY(pushed.first().endsWith("PDFViewWEB.qml"));
        disconnect(connection);
        takeMessages();
    }

    void contentsPageShowsAClosedTabsMessage()
    {
        CannedServer server(
            200,
            "{\"status\": true, \"data\": {\"tab_type\": ["
            "{\"lable\": \"Videos\", \"key\": \"course_video\", \"status\": false, \"message\": \"\"},"
            "{\"lable\": \"Notes\", \"key\": \"course_pdf\", \"status\": false, \"message\": \"Notes after the class.\"}]}}");
        configure(server.baseUrl(), "key");
        std::unique_ptr<QQuickWindow> window(load(
            "CourseDetails { anchors.fill: parent; course: ({id: 1}); subject: ({subjectId: 2}); topic: ({topicId: 3}) }"));
        QVERIFY(window);
        QQuickItem* root = window->contentItem();
        QTRY_COMPARE_WITH_TIMEOUT(texts(itemtree::named(root, "errorMessage")), QStringList{"Notes after the class."},
                                  10000);
        QVERIFY(itemtree::named(root, "tab_course_pdf").isEmpty());
        QVERIFY(itemtree::named(root, "retryButton").isEmpty());
    }

    void stopDownloadOnTheRow()
    {
        // The service sends the note slowly, so the stop lands half-way for sure:
        // 8 MiB at 256 KiB a second take half a minute.
        const QString big = QDir(m_service.dataDir()).filePath("files/demo/notes/big-screen-notes.pdf");
        QVERIFY(writeBigPdf(big, 8));
        QVERIFY(m_service.throttle("/files/demo/notes/big-screen-notes.pdf", 256 * 1024));
        CannedServer server(200,
                            "{\"status\": true, \"data\": {\"tab_type\": ["
                            "{\"lable\": \"Notes\", \"key\": \"course_pdf\", \"status\": true, \"message\": \"\"}],"
                            "\"course_pdf\": [{\"pdf_id\": 1, \"pdf_title\": \"Big\", \"is_downloadable\": 1, "
                            "\"local_file_url\": \""
                                + m_service.origin().toUtf8() + "/files/demo/notes/big-screen-notes.pdf\"}]}}");
        configure(server.baseUrl(), "key");
        std::unique_ptr<QQuickWindow> window(load(
            "CourseDetails { anchors.fill: parent; course: ({id: 1}); subject: ({subjectId: 2}); topic: ({topicId: 3}) }"));
        QVERIFY(window);
        auto* details = MyApp::instance()->provider<CourseDetailsProvider>();
        QQuickItem* root = window->contentItem();
        QTRY_COMPARE_WITH_TIMEOUT(itemtree::named(root, "downloadButton").size(), 1, 10000);

        // The first progress turns the row to "Stop Download" with the percentage;
        // the stop is pressed at once, before the note is complete.
        QString shownText;
        bool stopShown = false;
        auto watch = connect(details, &CourseDetailsProvider::changed, [&] {
            if (stopShown || details->downloadProgress() <= 0)
                return;
            stopShown = itemtree::named(root, "stopDownload").size() == 1
                && itemtree::named(root, "downloadButton").isEmpty();
            shownText = texts(itemtree::named(root, "progressText")).value(0);
            QMetaObject::invokeMethod(
                this, [&] { click(window.get(), itemtree::named(root, "stopDownload").value(0)); },
                Qt::QueuedConnection);
        });
        click(window.get(), itemtree::named(root, "downloadButton").first());
        QTRY_VERIFY_WITH_TIMEOUT(!shownText.isEmpty(), 10000);
        disconnect(watch);
        QVERIFY(stopShown);
        QVERIFY2(QRegularExpression("^\\d{1,3}\\.\\d%$").match(shownText).hasMatch(), qPrintable(shownText));
        QTRY_COMPARE(itemtree::named(root, "downloadButton").size(), 1);
        QCOMPARE(details->downloadProgress(), 0.0);
        QTest::qWait(300);
        QVERIFY(!QFile::exists(details->targetPath(0)));
        QVERIFY(QDir(paths::documents()).entryList(QDir::Files | QDir::Hidden).filter("big-screen").isEmpty());
        QFile::remove(big);
        takeMessages();
    }

    void libraryPageListsTheCourses()
    {
        configure(m_service);
        QVERIFY(signIn(m_service, "9876543210", "student123"));
        std::unique_ptr<QQuickWindow> window(load("MyLibraryIndexWEB { anchors.fill: parent }"));
        QVERIFY(window);
        QQuickItem* root = window->contentItem();
        QTRY_COMPARE_WITH_TIMEOUT(itemtree::named(root, "courseTitle").size(), 3, 10000);
        QCOMPARE(texts(itemtree::named(root, "validity")).size(), 2);
        QVERIFY(texts(itemtree::named(root, "remaining")).first().startsWith("Remaining Days - "));
    }

    void nativeViewer_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("error");
        QTest::newRow("a note") << "demo/notes/laws-of-motion-notes.pdf" << QString();
        QTest::newRow("missing") << "demo/notes/no-such-note.pdf"
                                 << "The PDF could not be loaded.";
        QTest::newRow("not a PDF") << "demo/courses/physics.jpg"
                                   << "This file is not a PDF.";
    }
    void nativeViewer()
    {
        QFETCH(QString, file);
        QFETCH(QString, error);
        std::unique_ptr<QQuickWindow> window(load(
            QStringLiteral("CommaonPdfViewer { anchors.fill: parent; address: \"%1/files/%2\"; pdfTitle: \"Notes\" }")
                .arg(m_service.origin(), file)));
        QVERIFY(window);
        QQuickItem* root = window->contentItem();
        if (error.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(itemtree::named(root, "pdfView").size(), 1, 10000);
            QTRY_COMPARE(texts(itemtree::named(root, "pageNumber")).value(0).section(" / ", 0, 0), QStringLiteral("1"));
            QVERIFY(itemtree::named(root, "pdfLoading").isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(texts(itemtree::named(root, "errorMessage")), QStringList{error}, 10000);
            QCOMPARE(itemtree::named(root, "retryButton").size(), 1);
            QVERIFY(itemtree::named(root, "pdfView").isEmpty());
        }
    }

private:
    static void click(QQuickWindow* window, QQuickItem* target)
    {
        if (!target)
            return;
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

    QQuickWindow* load(const QString& body) { return windowdriver::loadWindow(m_engine, body); }

    QTemporaryDir m_root;
    QorService m_service{{"--seed", "demo", "--enable-faults"}};
    QQmlEngine m_engine;
};

QTEST_MAIN(CourseScreensTest)
#include "tst_coursescreens.moc"

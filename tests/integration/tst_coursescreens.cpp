// The course screens with the real holders: the contents page's tabs and PDF
// rows from a canned reply, the library list from the service, and the native
// PDF viewer page on a real note, a missing one and a file that is no PDF, and
// reading a long real manual in it: scrolling, zooming and finding.
#include "authtesting.h"
#include "core/paths.h"
#include "courses/coursedetailsprovider.h"
#include "courses/libraryprovider.h"
#include "platform/pdfreading.h"
#include "root/myapp.h"
#include "session/userprovider.h"
#include "support/windowdriver.h"
#include "video/lessonprogressprovider.h"

#include <QProcess>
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

// The bzip2 manual that Debian's bzip2-doc ships: 38 US-letter pages of real
// text; "autoconf" is on page 35 only (three times), "beyond" on page 30 only
// (three times).
const QString kManual = QStringLiteral("/usr/share/doc/bzip2/manual.pdf.gz");

void typeText(QQuickWindow* window, const char* text)
{
    for (const char* c = text; *c; ++c)
        QTest::keyClick(window, *c);
}

void sendWheel(QQuickWindow* window, QQuickItem* over, int delta, Qt::KeyboardModifiers modifiers = {})
{
    const QPointF at = over->mapToScene(over->boundingRect().center());
    QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    // The view reads the wheel's speed from the time stamps.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    event.setTimestamp(quint64(clock.elapsed()) + 1);
    QGuiApplication::sendEvent(window, &event);
}

// The page's picture in the PDF view's scrolling table, as laid out now.
QQuickItem* pageImage(QQuickItem* scroller, int index)
{
    QQuickItem* holder = nullptr;
    QMetaObject::invokeMethod(scroller, "itemAtCell", Q_RETURN_ARG(QQuickItem*, holder), Q_ARG(int, 0),
                              Q_ARG(int, index));
    if (!holder)
        return nullptr;
    QList<QQuickItem*> items = holder->childItems();
    while (!items.isEmpty()) {
        QQuickItem* item = items.takeFirst();
        if (item->inherits("QQuickPdfPageImage"))
            return item;
        items << item->childItems();
    }
    return nullptr;
}

// The page on the view's reading line, from the pictures as laid out.
int pageOnLine(QQuickItem* scroller, int pageCount)
{
    const qreal middle
        = PdfReading::readingLine(scroller->property("contentY").toReal(), scroller->height(),
                                  scroller->property("atYBeginning").toBool(), scroller->property("atYEnd").toBool());
    for (int i = 0; i < pageCount; ++i) {
        QQuickItem* image = pageImage(scroller, i);
        const QRectF box = image
            ? image->mapRectToItem(scroller->property("contentItem").value<QQuickItem*>(), image->boundingRect())
            : QRectF();
        if (image && box.top() <= middle && middle <= box.bottom())
            return i;
    }
    return -1;
}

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
        MyApp::registerProviders();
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

    // A lesson row shows how far it was played (a bar under its picture) or
    // "Watched", and follows a lesson played while the page is open.
    void lessonRowsShowTheirProgress()
    {
        CannedServer server(
            200,
            "{\"status\": true, \"data\": {\"tab_type\": ["
            "{\"lable\": \"Videos\", \"key\": \"course_video\", \"status\": true, \"message\": \"\"}],"
            "\"course_video\": ["
            "{\"title\": \"Begun\", \"video_id\": 11, \"video_type\": \"bunny_cdn\", \"thumbnail\": \"\", \"video_url\": \"\"},"
            "{\"title\": \"Seen\", \"video_id\": 12, \"video_type\": \"bunny_cdn\", \"thumbnail\": \"\", \"video_url\": \"\"},"
            "{\"title\": \"New\", \"video_id\": 13, \"video_type\": \"bunny_cdn\", \"thumbnail\": \"\", \"video_url\": \"\"}],"
            "\"course_pdf\": null}}");
        configure(server.baseUrl(), "key");
        auto* progress = MyApp::instance()->provider<LessonProgressProvider>();
        progress->setUser(QStringLiteral("rows"));
        const auto play = [progress](qint64 id, qint64 positionMs) {
            LessonPosition p;
            p.videoId = id;
            p.positionMs = positionMs;
            p.durationMs = 100000;
            progress->record(p);
        };
        play(11, 30000);
        play(12, 95000);
        std::unique_ptr<QQuickWindow> window(load(
            "CourseDetails { anchors.fill: parent; course: ({id: 1}); subject: ({subjectId: 2}); topic: ({topicId: 3}) }"));
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(itemtree::named(window->contentItem(), "videoCard").size(), 3, 10000);
        // The bar's share (-1: no bar) and "Watched" of the row of that lesson.
        const auto row = [&window](int id) {
            for (QQuickItem* card : itemtree::named(window->contentItem(), "videoCard")) {
                if (card->property("videoId").toInt() != id)
                    continue;
                QQuickItem* bar = itemtree::firstNamed(card, "lessonProgressBar");
                return std::make_pair(bar ? bar->property("share").toReal() : -1.0,
                                      itemtree::firstNamed(card, "watchedLabel") != nullptr);
            }
            return std::make_pair(-2.0, false);
        };
        QTRY_COMPARE(row(11), std::make_pair(0.3, false));
        QCOMPARE(row(12), std::make_pair(1.0, true));
        QCOMPARE(row(13), std::make_pair(-1.0, false));
        play(13, 50000);
        QTRY_COMPARE(row(13), std::make_pair(0.5, false));
        progress->setUser(QString());
        QTRY_COMPARE(row(11), std::make_pair(-1.0, false));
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
            // The copy is the user's alone, in a folder of its own in the
            // run's scratch folder, and goes when the page closes.
            const QStringList copies = viewerCopies();
            QCOMPARE(copies.size(), 1);
            QCOMPARE(QFileInfo(copies.first()).permissions(),
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
            QCOMPARE(QFileInfo(QFileInfo(copies.first()).path()).permissions(),
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser
                         | QFile::ExeUser);
            window.reset();
            QVERIFY(!QFileInfo::exists(copies.first()));
            QVERIFY(!QFileInfo::exists(QFileInfo(copies.first()).path()));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(texts(itemtree::named(root, "errorMessage")), QStringList{error}, 10000);
            QCOMPARE(itemtree::named(root, "retryButton").size(), 1);
            QVERIFY(itemtree::named(root, "pdfView").isEmpty());
        }
    }

    // A real manual read at length: the wheel scrolls through the pages with the
    // indicator following, the page buttons jump, the zoom keeps its ladder and
    // bounds and "fit width" fits, and find walks through QtPdf's hits.
    void readingALongDocument()
    {
        QVERIFY2(QFile::exists(kManual), "bzip2-doc is missing (scripts/setup-deps installs it)");
        const QString served = QDir(m_service.dataDir()).filePath("files/demo/notes/bzip2-manual.pdf");
        QProcess gunzip;
        gunzip.setStandardOutputFile(served);
        gunzip.start("gzip", {"-dc", kManual});
        QVERIFY(gunzip.waitForFinished() && gunzip.exitCode() == 0);

        std::unique_ptr<QQuickWindow> window(
            load(QStringLiteral(
                     "CommaonPdfViewer { anchors.fill: parent; address: \"%1/files/demo/notes/bzip2-manual.pdf\" }")
                     .arg(m_service.origin())));
        QVERIFY(window);
        QQuickItem* root = window->contentItem();
        QTRY_COMPARE_WITH_TIMEOUT(itemtree::named(root, "pdfView").size(), 1, 10000);
        QQuickItem* view = itemtree::named(root, "pdfView").first();
        QQuickItem* scroller = PdfReading::scrollerOf(view);
        QVERIFY(scroller);
        const auto pageText = [&] { return texts(itemtree::named(root, "pageNumber")).value(0); };
        const auto zoom = [&] { return view->property("renderScale").toReal(); };
        const auto widthFits = [&] {
            QQuickItem* image = pageImage(scroller, pageOnLine(scroller, 38));
            return image && qAbs(image->width() - view->width()) <= 2;
        };
        QTRY_COMPARE(pageText(), QStringLiteral("1 / 38"));
        QTRY_VERIFY(widthFits());
        const qreal fit = zoom();

        // The wheel scrolls on through the pages; the indicator names the page
        // under the middle of the view.
        for (int i = 0; i < 200 && pageOnLine(scroller, 38) < 3; ++i) {
            sendWheel(window.get(), view, -360);
            QTest::qWait(10);
        }
        QTRY_VERIFY(!scroller->property("moving").toBool());
        const int reached = pageOnLine(scroller, 38);
        QVERIFY2(reached >= 3, qPrintable(QString::number(reached)));
        QTRY_COMPARE(pageText(), QStringLiteral("%1 / 38").arg(reached + 1));

        // The page buttons jump from the page in view.
        click(window.get(), itemtree::named(root, "previousPage").first());
        QTRY_COMPARE(pageText(), QStringLiteral("%1 / 38").arg(reached));
        QTRY_COMPARE(pageOnLine(scroller, 38), reached - 1);
        click(window.get(), itemtree::named(root, "nextPage").first());
        click(window.get(), itemtree::named(root, "nextPage").first());
        QTRY_COMPARE(pageText(), QStringLiteral("%1 / 38").arg(reached + 2));
        QTRY_COMPARE(pageOnLine(scroller, 38), reached + 1);

        // Each zoom step lands on the ladder and keeps the reader on the page.
        const auto ctrl = [&](Qt::Key key) { QTest::keyClick(window.get(), key, Qt::ControlModifier); };
        struct Step
        {
            const char* name;
            std::function<void()> act;
            qreal expected;
        };
        const qreal in = PdfReading::zoomIn(fit);
        const Step steps[] = {
            {"Ctrl+plus", [&] { ctrl(Qt::Key_Plus); }, in},
            {"Ctrl+equal", [&] { ctrl(Qt::Key_Equal); }, PdfReading::zoomIn(in)},
            {"Ctrl+minus", [&] { ctrl(Qt::Key_Minus); }, in},
            {"Ctrl+wheel", [&] { sendWheel(window.get(), view, 120, Qt::ControlModifier); }, in * 1.2},
            {"fit width", [&] { click(window.get(), itemtree::named(root, "fitWidth").first()); }, fit},
            {"zoom out to the bottom",
             [&] {
                 for (int i = 0; i < 12; ++i)
                     ctrl(Qt::Key_Minus);
             },
             0.25},
            {"Ctrl+0", [&] { ctrl(Qt::Key_0); }, fit},
            {"zoom in to the top",
             [&] {
                 for (int i = 0; i < 12; ++i)
                     click(window.get(), itemtree::named(root, "zoomIn").first());
             },
             4.0},
        };
        for (const Step& step : steps) {
            step.act();
            QTRY_VERIFY2(qAbs(zoom() - step.expected) < 1e-6, step.name);
            QCOMPARE(texts(itemtree::named(root, "zoomText")).value(0), PdfReading::zoomText(step.expected));
            QTRY_COMPARE(pageText(), QStringLiteral("%1 / 38").arg(reached + 2));
        }
        ctrl(Qt::Key_0);
        QTRY_VERIFY(widthFits());

        // Find: Enter goes to the first hit on its page; F3 and Shift+F3, Enter
        // and Shift+Enter walk the hits and wrap around.
        QVERIFY(itemtree::named(root, "findField").isEmpty());
        QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
        QTRY_COMPARE(itemtree::named(root, "findField").size(), 1);
        QQuickItem* field = itemtree::named(root, "findField").first();
        QTRY_VERIFY(field->hasActiveFocus());
        const auto hits = [&] { return texts(itemtree::named(root, "findHits")).value(0); };
        typeText(window.get(), "autoconf");
        QTRY_COMPARE(hits(), QStringLiteral("3 matches"));
        QTest::keyClick(window.get(), Qt::Key_Return);
        QTRY_COMPARE(hits(), QStringLiteral("hit 1 of 3"));
        QTRY_COMPARE(view->property("currentPage").toInt(), 34);
        QTRY_COMPARE(pageText(), QStringLiteral("35 / 38"));
        QTRY_COMPARE(pageOnLine(scroller, 38), 34);
        const struct
        {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* text;
        } walk[] = {
            {Qt::Key_F3, {}, "hit 2 of 3"},
            {Qt::Key_Return, {}, "hit 3 of 3"},
            {Qt::Key_F3, {}, "hit 1 of 3"},
            {Qt::Key_F3, Qt::ShiftModifier, "hit 3 of 3"},
            {Qt::Key_Return, Qt::ShiftModifier, "hit 2 of 3"},
        };
        for (const auto& w : walk) {
            QTest::keyClick(window.get(), w.key, w.modifiers);
            QTRY_COMPARE(hits(), QString::fromLatin1(w.text));
            QCOMPARE(view->property("currentPage").toInt(), 34);
        }
        click(window.get(), itemtree::named(root, "findNext").first());
        QTRY_COMPARE(hits(), QStringLiteral("hit 3 of 3"));
        click(window.get(), itemtree::named(root, "findNext").first());
        QTRY_COMPARE(hits(), QStringLiteral("hit 1 of 3"));

        // A new word starts again from its first hit, on its own page (the
        // same number as the hit shown before).
        QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
        typeText(window.get(), "beyond");
        QTRY_COMPARE(hits(), QStringLiteral("3 matches"));
        QTest::keyClick(window.get(), Qt::Key_Return);
        QTRY_COMPARE(hits(), QStringLiteral("hit 1 of 3"));
        QTRY_COMPARE(view->property("currentPage").toInt(), 29);
        QTRY_COMPARE(pageText(), QStringLiteral("30 / 38"));

        QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
        typeText(window.get(), "qorzebra");
        QTRY_COMPARE(hits(), QStringLiteral("No matches"));
        QTest::keyClick(window.get(), Qt::Key_Return);
        QCOMPARE(hits(), QStringLiteral("No matches"));
        QCOMPARE(pageText(), QStringLiteral("30 / 38"));

        // Escape closes the field and its search.
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QTRY_VERIFY(itemtree::named(root, "findField").isEmpty());
        QCOMPARE(view->property("searchString").toString(), QString());
        click(window.get(), itemtree::named(root, "appBarFind").first());
        QTRY_COMPARE(itemtree::named(root, "findField").size(), 1);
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
    // The native viewer's copies of PDFs now on disk.
    static QStringList viewerCopies()
    {
        QStringList out;
        const QDir scratch(paths::temp());
        for (const QString& folder : scratch.entryList({"pdf-*"}, QDir::Dirs))
            out << QDir(scratch.filePath(folder)).filePath(QStringLiteral("document.pdf"));
        return out;
    }

    QTemporaryDir m_root;
    QorService m_service{{"--seed", "demo", "--enable-faults"}};
    QQmlEngine m_engine;
};

QTEST_MAIN(CourseScreensTest)
#include "tst_coursescreens.moc"

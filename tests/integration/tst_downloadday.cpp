// Lesson downloads by clicks in the real window against qor-service, with the
// downloads setting on: from the login screen the student opens a topic,
// downloads a lesson in two qualities (the sheet then marks the first as
// already downloaded), sees "Stop Download" while it runs, has a download
// stopped by opening a topic's videos again, and plays and deletes the copies
// on "My Downloads", reached from the drawer.
#include "api/filedownload.h"
#include "core/paths.h"
#include "kit/messagebar.h"
#include "kit/navigator.h"
#include "root/appentry.h"
#include "support/qorservice.h"
#include "support/windowdriver.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

class DownloadDayTest : public QObject
{
    Q_OBJECT
    QorService service{{"--seed", "demo", "--enable-faults"}};
    QTemporaryDir profile;
    QQmlApplicationEngine engine;
    WindowDriver w;

    // The item named `name` on the page whose text is `text`, once it shows.
    QQuickItem* withText(const QString& name, const QString& text)
    {
        QQuickItem* found = nullptr;
        [&] { QTRY_VERIFY_WITH_TIMEOUT(found = w.labelled(w.current(), name, text, "text"), 10000); }();
        return found;
    }

    QStringList documents() const { return QDir(paths::documents()).entryList({"*.mp4*"}, QDir::Files); }

    void openTopic(const QString& topic)
    {
        w.click(withText("rowTitle", topic));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("videoCard"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->progressCount(), 0, 10000);
    }

    // The first lesson's sheet, then a quality of it.
    void download(const QString& quality, const QString& shotName = {})
    {
        w.click(w.onPage("videoDownloadButton"));
        QQuickItem* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(card = w.anywhere("quality:" + quality), 10000);
        QTRY_VERIFY(w.popupOf(card)->property("opened").toBool());
        if (!shotName.isEmpty())
            w.shot(shotName);
        w.click(card);
    }
    int downloadButtons() const { return int(itemtree::named(w.current(), "videoDownloadButton").size()); }

    QString messageShown() const { return Navigator::instance()->messageBar()->text(); }

    // Opens the page's drawer and answers its entry of that label once it rests.
    QQuickItem* drawerItem(const QString& label)
    {
        auto open = [&]() -> QObject* {
            QList<QObject*> all = w.window->findChildren<QObject*>();
            all += w.window->contentItem()->findChildren<QObject*>();
            for (QObject* drawer : all) {
                if (drawer->objectName().startsWith("drawerMenu") && drawer->property("position").toDouble() == 1.0)
                    return drawer;
            }
            return nullptr;
        };
        w.click(w.onPage("appBarMenu"));
        QObject* drawer = nullptr;
        [&] { QTRY_VERIFY(drawer = open()); }();
        return drawer ? w.labelled(drawer->property("contentItem").value<QQuickItem*>(), "drawerItem", label) : nullptr;
    }

private slots:
    void cleanup() { w.verifyNoScriptErrors(); }

    void initTestCase()
    {
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        QCOMPARE(appMain(&engine,
                         {"--profile", profile.path(), "--base-url", service.baseUrl(), "--client-key",
                          service.clientKey(), "--video-downloads", "yes"}),
                 0);
        QVERIFY(w.attach(engine));
        w.window->resize(1280, 760);
        QVERIFY(w.signIn("LoginWEB", "9876543210", "student123", "dashboardWEB"));
    }

    void downloadTwoQualities()
    {
        QQuickItem* library = nullptr;
        QTRY_VERIFY(library = w.labelled(w.current(), "shortcutCard", "My Library"));
        w.click(library);
        w.click(withText("courseTitle", "Physics Foundation"));
        w.click(withText("rowTitle", "Mechanics"));
        openTopic("Laws of Motion");

        // Slow enough to see the pill, however fast the machine.
        QVERIFY(service.throttle("/files/demo/videos/lesson-360.mp4", 32768));
        const int buttons = downloadButtons();
        download("360", "video-quality-sheet");
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("stopDownload"), 10000);
        QCOMPARE(downloadButtons(), buttons - 1);
        w.shot("video-downloading");
        QTRY_COMPARE_WITH_TIMEOUT(messageShown(), QStringLiteral("Video downloaded successfully"), 20000);
        QTRY_COMPARE(downloadButtons(), buttons);
        QCOMPARE(documents().size(), 1);

        // The sheet knows the kept quality; the other one is downloaded beside it.
        w.click(w.onPage("videoDownloadButton"));
        QQuickItem* kept = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(kept = w.anywhere("quality:360"), 10000);
        QTRY_VERIFY(itemtree::firstNamed(kept, "alreadyDownloaded"));
        QTRY_VERIFY(!itemtree::firstNamed(w.anywhere("quality:720"), "alreadyDownloaded"));
        w.shot("video-quality-sheet-kept");
        w.click(w.anywhere("quality:720"));
        QTRY_COMPARE_WITH_TIMEOUT(documents().size(), 2, 20000);
        QTRY_VERIFY(!w.onPage("stopDownload"));
    }

    void showingTheVideosStopsADownload()
    {
        w.click(w.onPage("appBarBack"));
        QTRY_VERIFY(withText("rowTitle", "Laws of Motion"));
        const QStringList before = documents();
        // Another topic: its copies have names of their own.
        QVERIFY(service.throttle("/files/demo/videos/lesson-360.mp4", 4096));
        openTopic("Work and Energy");
        download("360");
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("stopDownload"), 10000);
        QTRY_VERIFY(documents().size() > before.size()); // the partial file
        w.click(w.onPage("appBarBack"));
        openTopic("Work and Energy");
        QTRY_COMPARE_WITH_TIMEOUT(messageShown(), QStringLiteral("Operation canceled"), 10000);
        QTRY_COMPARE(documents(), before);
        QVERIFY(!w.onPage("stopDownload"));
    }

    void myDownloads()
    {
        while (w.page() != QLatin1String("dashboardWEB")) {
            w.click(w.onPage("appBarBack"));
            QTest::qWait(0);
            QTRY_VERIFY(!w.stack->property("busy").toBool());
        }
        QQuickItem* entry = drawerItem("My Downloads");
        QVERIFY(entry);
        w.click(entry);
        QTRY_COMPARE(w.page(), QStringLiteral("myDownloadIndex"));
        QTRY_COMPARE(itemtree::named(w.current(), "deleteDownload").size(), 2);
        QTRY_VERIFY(!w.popupShown()); // the drawer has gone
        w.shot("my-downloads");

        w.click(itemtree::named(w.current(), "deleteDownload").first()->parentItem());
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("playVideoIndex"), 10000);
        w.click(w.onPage("appBarBack"));
        QTRY_COMPARE(w.page(), QStringLiteral("myDownloadIndex"));

        // "Cancle" keeps it; "Delete" takes it and its file.
        w.click(itemtree::named(w.current(), "deleteDownload").first());
        QQuickItem* cancle = nullptr;
        QTRY_VERIFY(cancle = w.anywhere("cancleButton"));
        w.shot("delete-download");
        w.click(cancle);
        QTRY_VERIFY(!w.popupShown());
        QCOMPARE(itemtree::named(w.current(), "deleteDownload").size(), 2);
        w.click(itemtree::named(w.current(), "deleteDownload").first());
        QQuickItem* del = nullptr;
        QTRY_VERIFY(del = w.anywhere("deleteButton"));
        w.click(del);
        QTRY_COMPARE(itemtree::named(w.current(), "deleteDownload").size(), 1);
        QTRY_COMPARE(messageShown(), QStringLiteral("Video deleted successfully"));
        QCOMPARE(documents().size(), 1);

        QTRY_VERIFY(!w.popupShown());
        w.window->resize(400, 760);
        QTRY_COMPARE(w.onPage("downloadList")->width(), 380.0);
        w.shot("my-downloads");
    }
};

QTEST_MAIN(DownloadDayTest)
#include "tst_downloadday.moc"

// Live classes by clicks in the real window against qor-service: from the
// login screen the student opens "Live Classes", watches a live class in the
// web view while its chat fills, sends a message, and leaves with nothing
// polling; a completed class plays without a chat button, an upcoming one does
// not open, a refused page leaves the player empty with a working back button;
// the narrow page's tabs open the video player. Runs under Xvfb: the player
// holds a web view.
#include "core/enums.h"
#include "kit/messagebar.h"
#include "kit/navigator.h"
#include "kit/timerservice.h"
#include "root/appentry.h"
#include "support/a11ycheck.h"
#include "support/qorservice.h"
#include "support/windowdriver.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

class LiveDayTest : public QObject
{
    Q_OBJECT
    QorService service{{"--seed", "demo", "--enable-faults"}};
    QTemporaryDir profile;
    QQmlApplicationEngine engine;
    WindowDriver w;
    const QString newton = QStringLiteral("Newton's Laws — Live Problem Solving");

    int depth() const { return w.stack->property("depth").toInt(); }
    int chatLoads() { return int(service.requests("/get-all-chat", 1000).size()); }
    QQuickItem* chatList() const { return w.onPage("liveChatList"); }
    QStringList chatMessages() const
    {
        QStringList out;
        for (QQuickItem* item : itemtree::named(w.current(), "chatMessage"))
            out << item->property("text").toString();
        return out;
    }

    // The list pane of the live page for the tab's kind, loaded: its cards
    // are the kind's (the list shows the last load of any kind until the new
    // one is in).
    void openTab(const QString& tab, const QString& pane, ClassType::Value kind, const QString& firstTitle)
    {
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->progressCount(), 0, 10000);
        w.click(w.onPage("tab_" + tab));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage(pane) && w.onPage(pane)->property("classType").toInt() == kind, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("liveClass:" + firstTitle), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(itemtree::named(w.current(), "liveClassList").size(), 1, 10000);
        QCOMPARE(w.onPage("liveClassList")->property("model").value<QObject*>()->property("count"), QVariant(2));
        verifyNamed(tab);
    }

    // Every actionable item the window shows has a name a screen reader reads.
    void verifyNamed(const QString& where) const
    {
        const QStringList unnamed = a11ycheck::unnamed(w.window->contentItem());
        QVERIFY2(unnamed.isEmpty(), qPrintable(where + ": " + unnamed.join(QStringLiteral("; "))));
    }

    void openPlayer(const QString& title)
    {
        QQuickItem* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(card = w.onPage("liveClass:" + title), 10000);
        w.click(card);
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("webviewWindowsPlayerLive"), 10000);
        QTRY_VERIFY(!w.stack->property("busy").toBool());
    }

    // Narrow: the class opens the video player with its address, whether it
    // is a YouTube video and, for one the service hosts, its id.
    void playNarrow(const QString& title, bool youtube, int videoId, const QString& url)
    {
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->progressCount(), 0, 10000);
        w.click(w.onPage("liveClass:" + title));
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("videoPlayerWindows"), 10000);
        QQuickItem* player = w.current();
        QCOMPARE(player->property("isYoutube").toBool(), youtube);
        QCOMPARE(player->property("videoId").toInt(), videoId);
        QCOMPARE(player->property("url").toString(), url);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->progressCount(), 0, 10000);
        w.click(w.onPage("appBarBack"));
        QTRY_COMPARE(w.page(), QStringLiteral("liveIndex"));
    }

    void leavePlayer(const QString& backOn)
    {
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->progressCount(), 0, 10000);
        w.click(w.onPage("playerBack"));
        QTRY_COMPARE(w.page(), backOn);
        QTRY_VERIFY(!TimerService::instance()->isRunning()); // once the page is gone
    }

    QStringList* m_titles = nullptr;

public slots:
    // Keeps each title the class's page shows, in order, while a test listens.
    void keepTitle()
    {
        if (m_titles)
            *m_titles << sender()->property("title").toString();
    }

private slots:
    void cleanup() { w.verifyNoScriptErrors(); }

    void initTestCase()
    {
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        QCOMPARE(appMain(&engine,
                         {"--profile", profile.path(), "--base-url", service.baseUrl(), "--client-key",
                          service.clientKey()}),
                 0);
        QVERIFY(w.attach(engine));
        w.window->resize(1280, 760);
        QVERIFY(w.signIn("LoginWEB", "9876543210", "student123", "dashboardWEB"));
    }

    void watchALiveClassAndChat()
    {
        QQuickItem* entry = nullptr;
        QTRY_VERIFY(entry = w.labelled(w.current(), "shortcutCard", "Live Classes"));
        w.click(entry);
        QTRY_COMPARE(w.page(), QStringLiteral("sideTabsTestIndex"));
        openTab("Live", "liveClassesIndexWEB", ClassType::live, newton);
        w.shot("live-classes");

        openPlayer(newton);
        QQuickItem* view = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(view = w.onPage("livePageView"), 10000);
        // The service's page plays the lesson: its title gains a play sign.
        QTRY_VERIFY_WITH_TIMEOUT(view->property("title").toString().startsWith(QChar(0x25B6)), 30000);
        QVERIFY(view->property("title").toString().contains(newton));
        QCOMPARE(view->width(), w.window->width());
        QVERIFY(TimerService::instance()->isRunning());

        w.click(w.onPage("chatButton"));
        QTRY_VERIFY(w.onPage("chatPane"));
        QTRY_COMPARE(view->width(), w.window->width() * 0.6);
        QTRY_VERIFY(chatMessages().contains("Yes, right after the first example."));
        verifyNamed(QStringLiteral("live page with its chat"));
        w.type(w.onPage("chatInput"), "Can you repeat the last step?");
        w.click(w.onPage("chatSend"));
        QTRY_VERIFY_WITH_TIMEOUT(chatMessages().contains("Can you repeat the last step?"), 10000);
        QTRY_COMPARE(w.onPage("chatInput")->property("text").toString(), QString());
        // The list followed the new message to its end.
        QTRY_VERIFY(chatList()->property("atYEnd").toBool());
        w.shot("live-player-chat");

        // An empty input sends nothing.
        const qsizetype sent = service.requests("/send-comment", 100).size();
        w.click(w.onPage("chatSend"));
        QTest::qWait(300);
        QCOMPARE(service.requests("/send-comment", 100).size(), sent);

        leavePlayer("sideTabsTestIndex");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->progressCount(), 0, 10000);
    }

    // Completed: no chat button, its chat still loaded; upcoming: a tap opens nothing.
    void completedAndUpcoming()
    {
        openTab("Completed", "liveClassesIndexWEB", ClassType::completed, "Work, Energy and Power");
        const int loads = chatLoads();
        openPlayer("Work, Energy and Power");
        QTRY_VERIFY_WITH_TIMEOUT(chatLoads() > loads, 10000);
        QQuickItem* view = nullptr;
        QTRY_VERIFY(view = w.onPage("livePageView"));
        QVERIFY(!w.onPage("chatButton"));

        // The recording plays to its end with the video's own controls: a
        // click on its time line moves it, its play button starts it again.
        // The page's title tells each change (a sign, the class, the time).
        QStringList titles;
        connect(view, SIGNAL(titleChanged()), this, SLOT(keepTitle()));
        m_titles = &titles;
        const QString paused = QStringLiteral("\u23F8 Work, Energy and Power ");
        QTRY_VERIFY_WITH_TIMEOUT(view->property("title").toString().startsWith(paused)
                                     && view->property("title").toString().mid(paused.size()).toDouble() > 2.5,
                                 30000);
        const auto at = [&](qreal x, qreal fromBottom) {
            return view->mapToScene(QPointF(x, view->height() - fromBottom)).toPoint();
        };
        // The controls show while the pointer is over the video.
        QTest::mouseMove(w.window, at(view->width() / 2, 100));
        QTest::mouseClick(w.window, Qt::LeftButton, {}, at(16 + (view->width() - 32) / 4, 22));
        QTRY_VERIFY_WITH_TIMEOUT(titles.size() > 0 && titles.last().startsWith(paused)
                                     && qAbs(titles.last().mid(paused.size()).toDouble() - 0.75) < 0.3,
                                 15000);
        titles.clear();
        QTest::mouseClick(w.window, Qt::LeftButton, {}, at(24, 48));
        QTRY_VERIFY_WITH_TIMEOUT(!titles.isEmpty() && titles.first().startsWith(QChar(0x25B6)), 15000);
        m_titles = nullptr;
        disconnect(view, SIGNAL(titleChanged()), this, SLOT(keepTitle()));
        QVERIFY(TimerService::instance()->isRunning());
        leavePlayer("sideTabsTestIndex");

        openTab("Upcoming", "liveClassesIndexWEB", ClassType::upcoming, "Optics — Lenses and Mirrors");
        const int before = depth();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->progressCount(), 0, 10000);
        w.click(w.onPage("liveClass:Optics — Lenses and Mirrors"));
        QTest::qWait(300);
        QCOMPARE(depth(), before);
        QCOMPARE(w.page(), QStringLiteral("sideTabsTestIndex"));
    }

    void refusedPage()
    {
        openTab("Live", "liveClassesIndexWEB", ClassType::live, newton);
        QVERIFY(service.injectFault("/live-video", "http-201", 1, 0, "This class is closed to you."));
        openPlayer(newton);
        MessageBar* bar = Navigator::instance()->messageBar();
        QTRY_COMPARE(bar->text(), QStringLiteral("This class is closed to you."));
        QVERIFY(!w.onPage("livePageView"));
        leavePlayer("sideTabsTestIndex");
        w.click(w.onPage("appBarBack"));
        QTRY_COMPARE(w.page(), QStringLiteral("dashboardWEB"));
    }

    // Narrow: the tabs of the live page, and a class in the video player.
    void narrowPage()
    {
        w.window->resize(400, 760);
        QTRY_COMPARE(w.page(), QStringLiteral("tabs"));
        QQuickItem* entry = nullptr;
        QTRY_VERIFY(entry = w.labelled(w.current(), "shortcutCard", "Live Classes"));
        w.click(entry);
        QTRY_COMPARE(w.page(), QStringLiteral("liveIndex"));
        openTab("Upcoming", "liveClassesIndex", ClassType::upcoming, "Optics — Lenses and Mirrors");
        const int before = depth();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->progressCount(), 0, 10000);
        w.click(w.onPage("liveClass:Optics — Lenses and Mirrors"));
        QTest::qWait(300);
        QCOMPARE(depth(), before);
        openTab("Completed", "liveClassesIndex", ClassType::completed, "Work, Energy and Power");
        openTab("Live", "liveClassesIndex", ClassType::live, newton);
        w.shot("live-classes");
        // A class the service hosts plays by its id, a YouTube one by its address.
        playNarrow(newton, false, 29, "c0ffee00-0000-4000-8000-000000000029");
        playNarrow("Chemical Equilibrium Doubt Session", true, 0, "https://www.youtube.com/watch?v=qorDemo0030");
    }
};

int main(int argc, char** argv)
{
    // As the program does: the web view shares the scene's OpenGL context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    LiveDayTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_liveday.moc"

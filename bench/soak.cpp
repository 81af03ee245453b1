// A long session, compressed: qor's real window against qor-service, signed in
// as the demo student, driven by clicks. Every round opens and closes the
// pages a student goes through all day: the library chain to a topic's
// contents and a lesson playing for 2 s, the live and offline test lists, and
// the live class page with its chat, polled every 100 ms instead of every
// 10 s. Then the live page stays open with its chat polled at 100 ms while new
// messages arrive (one a second, sent from the page).
//   soak [ROUNDS [LIVE_SECONDS [PAGES]]]   (default 60 rounds, 60 s, library,lesson,tests,live)
// PAGES chooses what a round opens, to find what grows (the lesson is opened
// from the library chain).
// Measured in this process: resident memory, live QObjects (counted through
// Qt's object hooks) and threads, after the first sixth of the rounds (the
// caches and pools have filled; the baseline), after the last round, and at
// the end of the live page's time. Prints them and one line per target:
// what is there at the end against the baseline.
#include "core/heaptuning.h"
#include "kit/navigator.h"
#include "kit/timerservice.h"
#include "live/livechatprovider.h"
#include "root/appentry.h"
#include "root/myapp.h"
#include "support/qorservice.h"
#include "support/windowdriver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <cstdio>
#include <malloc.h>

// Runs one step of a walk and leaves the walk when the step failed (a failed
// check inside a helper returns from the helper only).
#define STEP(...)                                                                                                      \
    do {                                                                                                               \
        __VA_ARGS__;                                                                                                   \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

extern "C" Q_DECL_IMPORT quintptr qtHookData[];

namespace {

// Qt calls these for every QObject made and destroyed once they are set (the
// hooks that debugging tools use; indices 3 and 4 of qtHookData).
std::atomic<qint64> liveObjects{0};
void objectAdded(QObject*)
{
    liveObjects.fetch_add(1, std::memory_order_relaxed);
}
void objectRemoved(QObject*)
{
    liveObjects.fetch_sub(1, std::memory_order_relaxed);
}
constexpr int kAddQObjectHook = 3, kRemoveQObjectHook = 4;

struct Sample
{
    double rssMb = 0;
    double heapUsedMb = 0, heapHeldMb = 0; // of malloc, every arena
    qint64 objects = 0;
    int threads = 0;
};

Sample sample()
{
    // Memory freed by pages that closed a moment ago goes back once their
    // deferred deletions have run.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    Sample s;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                s.rssMb = line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
            else if (line.startsWith("Threads:"))
                s.threads = line.mid(8).trimmed().toInt();
        }
    }
    const struct mallinfo2 heap = mallinfo2();
    s.heapUsedMb = double(heap.uordblks + heap.hblkhd) / (1024 * 1024);
    s.heapHeldMb = double(heap.arena + heap.hblkhd) / (1024 * 1024);
    s.objects = liveObjects.load();
    return s;
}

void print(const char* when, const Sample& s)
{
    std::printf("  %-28s rss %.1f MB (malloc: %.1f MB used, %.1f MB held), %lld QObjects, %d threads\n", when, s.rssMb,
                s.heapUsedMb, s.heapHeldMb, static_cast<long long>(s.objects), s.threads);
    std::fflush(stdout);
}

} // namespace

class Soak : public QObject
{
    Q_OBJECT
    QorService service{{"--seed", "demo"}};
    QTemporaryDir profile;
    QQmlApplicationEngine engine;
    WindowDriver w;
    int rounds = 60;
    int liveSeconds = 60;
    QStringList kinds; // of the pages a round opens
    const QString newton = QStringLiteral("Newton's Laws — Live Problem Solving");

    QQuickItem* withText(const QString& name, const QString& text)
    {
        QQuickItem* found = nullptr;
        [&] { QTRY_VERIFY_WITH_TIMEOUT(found = w.labelled(w.current(), name, text, "text"), 10000); }();
        return found;
    }
    void rest()
    {
        QTRY_VERIFY(!w.stack->property("busy").toBool());
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->progressCount(), 0, 10000);
    }
    // A shortcut of the home page, until `shows` is on the page it opens.
    void shortcut(const QString& label, const QString& shows)
    {
        rest();
        QQuickItem* card = nullptr;
        QTRY_VERIFY(card = w.labelled(w.current(), "shortcutCard", label));
        w.click(card);
        QTRY_VERIFY2_WITH_TIMEOUT(w.onPage(shows), qPrintable(label + " -> " + w.page()), 10000);
        rest();
    }
    // The page's back button, until `to` is the page (with none, until the page changes).
    void back(const QString& to, const char* button = "appBarBack")
    {
        STEP(rest());
        QQuickItem* before = w.current();
        STEP(w.click(w.onPage(button)));
        if (to.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(w.current() != before, 10000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(w.page(), to, 10000);
    }

    void libraryAndLesson()
    {
        STEP(shortcut("My Library", "myLibraryIndexWEB"));
        STEP(w.click(withText("courseTitle", "Physics Foundation")));
        STEP(w.click(withText("rowTitle", "Mechanics")));
        STEP(rest());
        const QString topics = w.page();
        STEP(w.click(withText("rowTitle", "Laws of Motion")));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("videoCard"), 10000);
        STEP(rest());
        const QString contents = w.page();
        if (kinds.contains(QLatin1String("lesson"))) {
            STEP(w.click(w.onPage("videoCard")));
            QTRY_VERIFY_WITH_TIMEOUT(w.page() != contents, 10000);
            QTest::qWait(2000); // the lesson plays
            STEP(rest());
            STEP(w.click(w.onPage("playerBack") ? w.onPage("playerBack") : w.onPage("appBarBack")));
            QTRY_COMPARE_WITH_TIMEOUT(w.page(), contents, 10000);
        }
        STEP(back(topics));
        for (int i = 0; i < 5 && w.page() != QLatin1String("dashboardWEB"); ++i)
            STEP(back(i < 4 ? QString() : QStringLiteral("dashboardWEB")));
    }

    void openLiveChat()
    {
        STEP(shortcut("Live Classes", "liveClassesIndexWEB"));
        STEP(w.click(w.onPage("tab_Live")));
        QQuickItem* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(card = w.onPage("liveClass:" + newton), 10000);
        STEP(rest());
        STEP(w.click(card));
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("webviewWindowsPlayerLive"), 10000);
        STEP(rest());
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("chatButton"), 10000);
        STEP(w.click(w.onPage("chatButton")));
        QTRY_VERIFY(w.onPage("chatPane"));
    }
    void closeLiveChat()
    {
        back("sideTabsTestIndex", "playerBack");
        if (QTest::currentTestFailed())
            return;
        back("dashboardWEB");
        if (QTest::currentTestFailed())
            return;
    }
    void say(const QString& text)
    {
        w.type(w.onPage("chatInput"), text);
        w.click(w.onPage("chatSend"));
        QTRY_COMPARE_WITH_TIMEOUT(w.onPage("chatInput")->property("text").toString(), QString(), 10000);
    }

    // Each step stops at the first thing that did not happen.
    bool round()
    {
        const std::vector<std::pair<const char*, std::function<void()>>> steps{
            {"library", [&] { libraryAndLesson(); }},
            {"tests", [&] { shortcut("Live Tests", "testLiveWEB"); }},
            {"tests", [&] { back("dashboardWEB"); }},
            {"tests", [&] { shortcut("Offline Tests", "offlineTestContainerWEB"); }},
            {"tests", [&] { back("dashboardWEB"); }},
            {"live", [&] { openLiveChat(); }},
            {"live", [&] { QTest::qWait(500); }}, // a few polls
            {"live", [&] { closeLiveChat(); }},
        };
        for (const auto& [kind, step] : steps) {
            if (!kinds.contains(QLatin1String(kind)))
                continue;
            step();
            if (QTest::currentTestFailed())
                return false;
        }
        return true;
    }

public:
    Soak(int r, int s, QStringList k) : rounds(r), liveSeconds(s), kinds(std::move(k)) {}

private slots:
    void initTestCase()
    {
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        TimerService::instance()->setPeriod(std::chrono::milliseconds(100));
        QCOMPARE(appMain(&engine,
                         {"--profile", profile.path(), "--base-url", service.baseUrl(), "--client-key",
                          service.clientKey()}),
                 0);
        QVERIFY(w.attach(engine));
        w.window->resize(1280, 760);
        QVERIFY(w.signIn("LoginWEB", "9876543210", "student123", "dashboardWEB"));
    }

    void soak()
    {
        rest();
        print("signed in", sample());
        const int warmup = std::max(1, rounds / 6);
        Sample base, afterRounds;
        QElapsedTimer clock;
        clock.start();
        for (int i = 1; i <= rounds; ++i) {
            if (!round())
                return;
            if (i == warmup) {
                base = sample();
                print(qPrintable(QStringLiteral("after %1 rounds (baseline)").arg(i)), base);
            } else if (i % 10 == 0) {
                print(qPrintable(QStringLiteral("after %1 rounds").arg(i)), sample());
            }
        }
        afterRounds = sample();
        print(qPrintable(QStringLiteral("after %1 rounds").arg(rounds)), afterRounds);
        std::printf("  %d rounds in %.0f s\n", rounds, clock.elapsed() / 1e3);

        openLiveChat();
        LiveChatProvider* chat = MyApp::instance()->provider<LiveChatProvider>();
        const int before = chat->loadsStarted();
        QElapsedTimer live;
        live.start();
        for (int n = 1; live.elapsed() < liveSeconds * 1000; ++n) {
            say(QStringLiteral("Message %1 of the long class").arg(n));
            QTest::qWait(1000);
        }
        const Sample afterLive = sample();
        const int polls = chat->loadsStarted() - before;
        print(qPrintable(QStringLiteral("live page after %1 s").arg(liveSeconds)), afterLive);
        std::printf("  %d chat loads on the live page\n", polls);
        closeLiveChat();
        const Sample end = sample();
        print("back on the home page (end)", end);

        // Like with like: the home page at the end against the home page after
        // the first rounds.
        std::printf("bench soak.rss_growth ratio=%.3f target<=1.05\n", end.rssMb / base.rssMb);
        std::printf("bench soak.objects_growth ratio=%.3f target<=1.01\n", double(end.objects) / double(base.objects));
        std::printf("bench soak.threads_growth ratio=%.3f target<=1\n", double(end.threads) / double(base.threads));
    }
};

int main(int argc, char** argv)
{
    // As the program does before it makes its application object.
    heaptuning::limitHeaps();
    qtHookData[kAddQObjectHook] = reinterpret_cast<quintptr>(&objectAdded);
    qtHookData[kRemoveQObjectHook] = reinterpret_cast<quintptr>(&objectRemoved);
    // As the tests run it: the web view without its sandbox (benchmarks run as
    // root here), no session bus (no test token in the user's keyring), the
    // program's style, and the service built beside this benchmark.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    qputenv("QOR_SERVICE_BIN", QOR_SERVICE_PROGRAM);
    // As the program does: the web view shares the scene's OpenGL context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    int rounds = argc > 1 ? std::atoi(argv[1]) : 60;
    int seconds = argc > 2 ? std::atoi(argv[2]) : 60;
    QGuiApplication app(argc, argv);
    const QString kinds = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("library,lesson,tests,live");
    Soak soak(rounds > 0 ? rounds : 60, seconds > 0 ? seconds : 60, kinds.split(QLatin1Char(',')));
    QStringList args{QCoreApplication::applicationFilePath(), QStringLiteral("-maxwarnings"), QStringLiteral("0")};
    return QTest::qExec(&soak, args);
}

#include "soak.moc"

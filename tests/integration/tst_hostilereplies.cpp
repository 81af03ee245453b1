// Hostile replies in the real window: every page that shows a list, reached
// by clicks from the home, gets its reply from a proxy that grows it to 1, 4
// or 40 MB (its longest list repeated: a leaderboard of tens of thousands of
// rows) or makes its texts a mebibyte long. Each time the window goes on
// answering, the reply costs no more memory than a program that starts with
// it may spend within 300 MB, the page shows what it should (its rows, or
// "Something went wrong." for a reply past the size limit) and no text on
// screen is laid out longer than the display limit.
//
// How long the UI thread may be held is a figure for a quiet machine: built
// as bench/replies (QOR_BENCH_REPLIES) this walk prints it against 100 ms.
// Here a wait of a second fails, which no loaded machine makes of a window
// that answers, and which every hostile reply made before these pages were
// bounded (3 s to minutes).
#include "core/displaytext.h"
#include "kit/messagebar.h"
#include "kit/navigator.h"
#include "root/appentry.h"
#include "root/myapp.h"
#include "support/hostileproxy.h"
#include "support/qorservice.h"
#include "support/uiwatch.h"
#include "support/windowdriver.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <functional>
#include <tuple>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// Every row's longest wait, for the benchmark's summary.
QList<QPair<QByteArray, qint64>> g_waits;
const QString kWrong = QStringLiteral("Something went wrong.");

// Every visible item below `root`, the root included.
void visibleItems(QQuickItem* root, QList<QQuickItem*>& out)
{
    if (!root || !root->isVisible() || root->opacity() == 0)
        return;
    out.append(root);
    for (QQuickItem* child : root->childItems())
        visibleItems(child, out);
}

} // namespace

class HostileRepliesTest : public QObject
{
    Q_OBJECT
    QorService service{{"--seed", "demo", "--enable-faults"}};
    HostileProxy proxy{service.origin()};
    QTemporaryDir profile;
    QQmlApplicationEngine engine;
    WindowDriver w;
    QStringList barTexts;
    qint64 signedInBytes = 0; // the program signed in, at its home

    // From the home to the page: `before` gets there but for the last click,
    // `open` makes it (the proxy is armed in between); `content` names the
    // items of the page's rows.
    struct Way
    {
        QString path;
        QString content;
        std::function<void(HostileRepliesTest*)> before;
        std::function<void(HostileRepliesTest*)> open;
        // The home's carousels and grid say nothing of a failed load (what
        // they showed stays, or nothing shows).
        bool quietFailure = false;
    };

    QQuickItem* labelled(const QString& objectName, const QString& label)
    {
        for (QQuickItem* item : itemtree::named(w.current(), objectName))
            if (item->property("label").toString() == label && item->isVisible())
                return item;
        return nullptr;
    }
    QQuickItem* button(const QString& exam, const char* name)
    {
        QQuickItem* r = w.onPage("testRow:" + exam);
        QQuickItem* b = r ? itemtree::firstNamed(r, name) : nullptr;
        return b && b->isVisible() ? b : nullptr;
    }
    QQuickItem* withText(const QString& name, const QString& text)
    {
        QQuickItem* found = nullptr;
        [&] { QTRY_VERIFY_WITH_TIMEOUT(found = w.labelled(w.current(), name, text, "text"), 10000); }();
        return found;
    }
    // The first visible item of the window whose name begins with `prefix`.
    QQuickItem* named(const QString& prefix) const
    {
        QList<QQuickItem*> items;
        visibleItems(w.window->contentItem(), items);
        for (QQuickItem* item : std::as_const(items))
            if (item->objectName().startsWith(prefix))
                return item;
        return nullptr;
    }
    QQuickItem* waitFor(const QString& prefix)
    {
        QQuickItem* found = nullptr;
        [&] { QTRY_VERIFY_WITH_TIMEOUT(found = named(prefix), 10000); }();
        return found;
    }
    // Where a visible text of the window says `text`: the names of the
    // items it stands in, innermost first; empty when none does.
    QString says(const QString& text) const
    {
        QList<QQuickItem*> items;
        visibleItems(w.window->contentItem(), items);
        for (QQuickItem* item : std::as_const(items)) {
            if (!item->inherits("QQuickText") || item->property("text").toString() != text)
                continue;
            QStringList chain;
            for (QQuickItem* p = item; p; p = p->parentItem())
                if (!p->objectName().isEmpty())
                    chain << p->objectName();
            return chain.join(QStringLiteral(" < "));
        }
        return {};
    }
    // The longest text laid out on screen.
    qsizetype longestText() const
    {
        QList<QQuickItem*> items;
        visibleItems(w.window->contentItem(), items);
        qsizetype longest = 0;
        for (QQuickItem* item : std::as_const(items))
            if (item->inherits("QQuickText") || item->inherits("QQuickTextEdit"))
                longest = qMax(longest, item->property("text").toString().size());
        return longest;
    }
    void card(const QString& label)
    {
        QTRY_VERIFY(labelled("shortcutCard", label));
        w.click(labelled("shortcutCard", label));
    }
    void settle() { QTRY_VERIFY_WITH_TIMEOUT(Navigator::instance()->progressCount() == 0, 20000); }
    void home()
    {
        // A failure of the row before may still be on show (one that offers
        // "Copy debug info" stays for seconds).
        for (MessageBar* bar = Navigator::instance()->messageBar(); bar->showing();)
            bar->dismiss();
        Navigator::instance()->dismissAll();
        Navigator::instance()->popToFirst();
        QTRY_COMPARE(w.page(), QStringLiteral("dashboardWEB"));
        QTRY_VERIFY(!w.stack->property("busy").toBool());
        w.click(w.onPage("homeEntry"));
        QTRY_VERIFY(labelled("shortcutCard", "My Library"));
    }
    // Pulls the home down past its top and lets go, as a user reloads it.
    void pullHome()
    {
        QQuickItem* page = w.onPage("studentDashboardWEB");
        QVERIFY(page);
        const QPoint from = page->mapToScene(QPointF(page->width() / 2, 150)).toPoint();
        QTest::mousePress(w.window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 12; ++step) {
            QTest::qWait(16);
            QTest::mouseMove(w.window, from + QPoint(0, step * 25));
        }
        QTest::mouseRelease(w.window, Qt::LeftButton, {}, from + QPoint(0, 300));
    }
    // The live class's player, its chat pane open.
    void openLiveClass()
    {
        QQuickItem* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(card = named("liveClass:Newton"), 10000);
        w.click(card);
        QTRY_COMPARE_WITH_TIMEOUT(w.page(), QStringLiteral("webviewWindowsPlayerLive"), 10000);
        settle();
        w.click(w.onPage("chatButton"));
        QTRY_VERIFY(w.onPage("chatPane"));
    }
    void toTopic()
    {
        card("My Library");
        w.click(withText("courseTitle", "Physics Foundation"));
        w.click(withText("rowTitle", "Mechanics"));
        w.click(withText("rowTitle", "Laws of Motion"));
        QTRY_VERIFY_WITH_TIMEOUT(w.onPage("videoDownloadButton"), 10000);
        settle();
    }

    static QList<Way> ways()
    {
        using T = HostileRepliesTest;
        const auto completedTests = [](T* t) {
            t->card("Live Tests");
            QTRY_VERIFY(t->labelled("sideTab", "Completed"));
            t->w.click(t->labelled("sideTab", "Completed"));
            QTRY_VERIFY_WITH_TIMEOUT(t->button("Chemical Equilibrium Test", "resultButton"), 10000);
            t->settle();
        };
        return {
            {"/objective-question-result", "resultContent", completedTests,
             [](T* t) { t->w.click(t->button("Chemical Equilibrium Test", "resultButton")); }},
            {"/exam-list", "testRow:", [](T*) {}, [](T* t) { t->card("Live Tests"); }},
            {"/offline-tests", "testRow:", [](T*) {}, [](T* t) { t->card("Offline Tests"); }},
            {"/doubts-list", "doubtCard:",
             [](T* t) {
                 t->w.click(t->w.onPage("doubtsEntry"));
                 t->settle();
                 QTRY_VERIFY(t->w.onPage("tab_My Doubt"));
             },
             [](T* t) { t->w.click(t->w.onPage("tab_My Doubt")); }},
            {"/doubt-reply-list", "chatEntry:",
             [](T* t) {
                 t->w.click(t->w.onPage("doubtsEntry"));
                 t->settle();
                 t->waitFor("doubtCard:");
             },
             [](T* t) { t->w.click(t->named("doubtCard:")); }},
            {"/user-live-courses", "liveClass:", [](T*) {}, [](T* t) { t->card("Live Classes"); }},
            {"/user-courses", "courseTitle", [](T*) {}, [](T* t) { t->card("My Library"); }},
            // The home's grid and carousels, reloaded by pulling the home down.
            {"/user-dashboard", "dashboardGridRow", [](T*) {}, [](T* t) { t->pullHome(); }, true},
            {"/banners", "topSlider", [](T*) {}, [](T* t) { t->pullHome(); }, true},
            {"/user-dashboard-content", "courseTitle",
             [](T* t) {
                 // The grid's first row, scrolled into view as a user would.
                 QQuickItem* page = t->w.onPage("studentDashboardWEB");
                 QTRY_VERIFY(page->property("count").toInt() > 0);
                 QMetaObject::invokeMethod(page, "positionViewAtIndex", Q_ARG(int, 0), Q_ARG(int, 4 /* Contain */));
                 t->waitFor("dashboardGridRow");
             },
             [](T* t) { t->w.click(itemtree::firstNamed(t->named("dashboardGridRow"), "gridEntry")); }},
            {"/course-subject", "rowTitle",
             [](T* t) {
                 t->card("My Library");
                 t->withText("courseTitle", "Physics Foundation");
                 t->settle();
             },
             [](T* t) { t->w.click(t->withText("courseTitle", "Physics Foundation")); }},
            {"/subject-topic", "rowTitle",
             [](T* t) {
                 t->card("My Library");
                 t->w.click(t->withText("courseTitle", "Physics Foundation"));
                 t->withText("rowTitle", "Mechanics");
                 t->settle();
             },
             [](T* t) { t->w.click(t->withText("rowTitle", "Mechanics")); }},
            {"/course-content", "videoCard",
             [](T* t) {
                 t->card("My Library");
                 t->w.click(t->withText("courseTitle", "Physics Foundation"));
                 t->w.click(t->withText("rowTitle", "Mechanics"));
                 t->withText("rowTitle", "Laws of Motion");
                 t->settle();
             },
             [](T* t) { t->w.click(t->withText("rowTitle", "Laws of Motion")); }},
            // The live class's chat, loaded when its player opens. The player
            // is opened once before, so that the web view's start is not
            // counted as the reply's.
            {"/get-all-chat", "chatMessage",
             [](T* t) {
                 t->card("Live Classes");
                 t->openLiveClass();
                 t->w.click(t->w.onPage("playerBack"));
                 QTRY_VERIFY(t->named("liveClass:Newton"));
             },
             [](T* t) { t->openLiveClass(); }},
            // The quality sheets of a hosted lesson and of a YouTube one.
            {"/get-bunny-video", "quality:", [](T* t) { t->toTopic(); },
             [](T* t) { t->w.click(itemtree::named(t->w.current(), "videoDownloadButton").first()); }},
            {"/getvideQuality", "quality:", [](T* t) { t->toTopic(); },
             [](T* t) { t->w.click(itemtree::named(t->w.current(), "videoDownloadButton").last()); }},
        };
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(service.isRunning(), qPrintable(service.error()));
        QVERIFY(proxy.isRunning());
        QCOMPARE(appMain(&engine,
                         {"--profile", profile.path(), "--base-url", proxy.baseUrl(), "--client-key",
                          service.clientKey(), "--time-server", service.timeServer(), "--video-downloads", "yes"}),
                 0);
        QVERIFY(w.attach(engine));
        w.window->resize(1280, 760);
        QVERIFY(w.signIn("LoginWEB", "9876543210", "student123", "dashboardWEB"));
        QTRY_VERIFY(labelled("shortcutCard", "My Library"));
        settle();
        signedInBytes = UiWatch::residentBytes();
        MessageBar* bar = Navigator::instance()->messageBar();
        connect(bar, &MessageBar::changed, this, [this, bar] {
            if (bar->showing())
                barTexts << bar->text();
        });
    }
    void cleanup() { w.verifyNoScriptErrors(); }

    void replies_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("texts");
        const QList<Way> all = ways();
        for (int i = 0; i < all.size(); ++i) {
            const QByteArray path = all[i].path.toUtf8();
            QTest::addRow("%s, 1 MB", path.constData()) << i << kMiB << false;
            QTest::addRow("%s, 4 MB", path.constData()) << i << 4 * kMiB << false;
            QTest::addRow("%s, 40 MB", path.constData()) << i << 40 * kMiB << false;
            QTest::addRow("%s, texts of 1 MB", path.constData()) << i << kMiB << true;
        }
    }
    void replies()
    {
        QFETCH(int, way);
        QFETCH(qint64, bytes);
        QFETCH(bool, texts);
        const Way how = ways().at(way);
        home();
        how.before(this);
        if (texts)
            proxy.longTexts(how.path, bytes);
        else
            proxy.grow(how.path, bytes);
        barTexts.clear();
        const int before = proxy.hostileReplies();
        // Every holder keeps its last list, so the rows before this one hold
        // theirs: what counts is what this reply adds.
        const qint64 startBytes = UiWatch::residentBytes();
        QVERIFY(UiWatch::resetPeak());
        UiWatch watch;
        how.open(this);
        QTRY_VERIFY_WITH_TIMEOUT(proxy.hostileReplies() > before, 20000);
        settle();
        const bool refused = bytes > 16 * kMiB;
        if (refused && !how.quietFailure)
            QTRY_VERIFY_WITH_TIMEOUT(barTexts.contains(kWrong) || !says(kWrong).isEmpty(), 10000);
        else if (!refused)
            waitFor(how.content);
        // A moment more, for what the page does once it shows its rows.
        QTest::qWait(300);
        const qint64 waited = watch.longestWaitMs();
        const qint64 peak = signedInBytes + UiWatch::peakResidentBytes() - startBytes;
        qInfo("%s: longest wait %lld ms, a program signed in with this reply %lld MiB", QTest::currentDataTag(), waited,
              peak / kMiB);
        g_waits.append({QTest::currentDataTag(), waited});
        proxy.clear();
        QVERIFY2(waited < 1000, qPrintable(QStringLiteral("the window was held for %1 ms").arg(waited)));
        QVERIFY2(peak < 300 * kMiB, qPrintable(QStringLiteral("%1 MiB").arg(peak / kMiB)));
        if (!refused || how.quietFailure)
            QVERIFY2(!barTexts.contains(kWrong) && says(kWrong).isEmpty(),
                     qPrintable(barTexts.join('|') + " / " + says(kWrong)));
        // A line may join two texts of the service (a name and a message).
        QVERIFY2(longestText() <= 2 * (displaytext::kMaxShown + 32), qPrintable(QString::number(longestText())));
    }
};

int main(int argc, char** argv)
{
#ifdef QOR_BENCH_REPLIES
    if (!qEnvironmentVariableIsSet("QOR_SERVICE_BIN"))
        qputenv("QOR_SERVICE_BIN", QOR_SERVICE_PROGRAM);
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
#endif
    // As the program does: the live class's web view shares the scene's OpenGL context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    HostileRepliesTest test;
    const int failed = QTest::qExec(&test, argc, argv);
#ifdef QOR_BENCH_REPLIES
    // The longest wait of the UI thread over every hostile reply, against the
    // 100 ms a window that answers may take.
    qint64 longest = 0;
    QByteArray worst;
    for (const auto& [row, waited] : std::as_const(g_waits)) {
        std::printf("replies %-48s longest wait %4lld ms\n", row.constData(), waited);
        if (waited > longest)
            std::tie(worst, longest) = std::tie(row, waited);
    }
    std::printf("replies: %lld rows, longest wait %lld ms (%s), failed rows %d\n", qint64(g_waits.size()), longest,
                worst.constData(), failed);
    std::printf("bench replies.wait ratio=%.3f target<=1\n", double(longest) / 100.0);
    std::fflush(stdout);
#endif
    return failed;
}
#include "tst_hostilereplies.moc"

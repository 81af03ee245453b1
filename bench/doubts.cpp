// Conversation benchmark, against qor-service as the demo teacher.
//
// first_frame: the conversation page from its creation to the first frame that
// shows its entries (the page loads them from the service itself), for a doubt
// with 2,000 entries against one with 20; 15 runs of each, alternated.
//
// refresh_rebuilt: the teacher replies to the 2,000-entry conversation, which
// reloads it silently with one entry more. The delegates on screen before the
// reload that were destroyed by it, against those on screen: a reload that
// resets the list rebuilds them all (1.0), one that appends rebuilds none.
#include "api/apiclient.h"
#include "core/config.h"
#include "doubts/doubtsprovider.h"
#include "kit/itemtree.h"
#include "median.h"
#include "root/myapp.h"
#include "session/userprovider.h"
#include "support/qorservice.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

// Qt's build generates this function for the QML module Qor. It is declared by hand here and
// called in main before a page imports the module.
void qml_register_types_Qor();

namespace {

// Both texts have to equal the seeded doubts' messages exactly: fillConversation finds the row by
// comparing the whole message and ends the run when there is none.
const QString kLongDoubt = QStringLiteral("What is total internal reflection and where is it used?");
const QString kShortDoubt = QStringLiteral("Can you explain why the limit of sin x / x is 1 as x approaches 0?");

// Gives the doubt of that message `total` replies, straight in the stopped service's database.
qint64 fillConversation(QSqlDatabase& db, const QString& message, int total)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT id, user_id FROM doubts WHERE message = ?"));
    q.addBindValue(message);
    if (!q.exec() || !q.next())
        qFatal("no demo doubt \"%s\"", qPrintable(message));
    const qint64 doubt = q.value(0).toLongLong();
    const qint64 asker = q.value(1).toLongLong();
    // The same mobile number signInTeacher uses, so the teacher's replies belong to the account
    // that opens the page.
    q.exec(QStringLiteral("SELECT id FROM users WHERE mobile = '9876543211'"));
    q.next();
    const qint64 teacher = q.value(0).toLongLong();
    for (int i = 0; i < total; ++i) {
        q.prepare(
            QStringLiteral("INSERT INTO doubt_replies(doubt_id, user_id, message, created_at) VALUES(?, ?, ?, ?)"));
        q.addBindValue(doubt);
        // Asker and teacher take turns, the asker first: i = 0 writes "Question 1" and i = 1
        // writes "Reply 2". With 1,999 rows the last one, i = 1998, is the asker's again.
        q.addBindValue(i % 2 ? teacher : asker);
        q.addBindValue(i % 2 ? QStringLiteral("Reply %1: look at the critical angle once more.").arg(i + 1)
                             : QStringLiteral("Question %1: why does the light not leave the glass?").arg(i + 1));
        // The times rise with the order of insertion, 60 apart, so no two replies of a
        // conversation share one: i = 2 gives 1765000120.
        q.addBindValue(1765000000 + i * 60);
        q.exec();
    }
    return doubt;
}

// Posts through the request layer, so Config and ApiClient have to be set up before. The user is
// handed to the provider here because no login page runs in this program.
void signInTeacher()
{
    Form form{{QStringLiteral("mobile"), QStringLiteral("9876543211")},
              {QStringLiteral("password"), QStringLiteral("teacher123")},
              {QStringLiteral("device_id"), QString()}};
    const ApiResponse login = QCoro::waitFor(apiRequest(std::move(form), QStringLiteral("/login"), false));
    if (!login.status)
        qFatal("the demo teacher could not sign in");
    MyApp::instance()->provider<UserProvider>()->setUser(UserRes::fromJson(login.data.toObject()));
}

// Runs the event loop in short slices until `done` answers true, which is tested first, so a
// condition that already holds returns at once. After 60 seconds the run ends with the number of
// entries held at that moment, or -1 when there is no list.
void runUntil(const char* what, const std::function<bool()>& done)
{
    QElapsedTimer limit;
    limit.start();
    while (!done()) {
        if (limit.elapsed() > 60000)
            qFatal("timed out waiting for %s (%lld entries)", what,
                   MyApp::instance()->provider<DoubtsProvider>()->replyList()
                       ? qint64(MyApp::instance()->provider<DoubtsProvider>()->replyList()->size())
                       : -1LL);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// `window` owns the whole page. `list` only points into its item tree and must not be used once
// the window is reset.
struct Page
{
    std::unique_ptr<QObject> window;
    QQuickItem* list = nullptr;
};

// Opens the conversation and returns once a frame shows `expected` entries,
// with the time that took.
Page open(QQmlEngine& engine, qint64 doubt, int expected, double* ms)
{
    auto* doubts = MyApp::instance()->provider<DoubtsProvider>();
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nimport Qor\n"
                                     "Window { width: 1280; height: 720; visible: true\n"
                                     "  ChatDoubtList { anchors.fill: parent; doubtId: %1; progress: 0 } }")
                          .arg(doubt)
                          .toUtf8(),
                      QUrl());
    // Started after setData, so the time covers creating the page, its request to the service and
    // the frames up to the one that counts, but not handing over the QML text.
    QElapsedTimer clock;
    clock.start();
    Page page{std::unique_ptr<QObject>(component.create()), nullptr};
    auto* window = qobject_cast<QQuickWindow*>(page.window.get());
    if (!window)
        qFatal("%s", qPrintable(component.errorString()));
    bool shown = false;
    // The window as context brings the lambda to the window's own thread, even when a render
    // thread emits the signal, so it may walk the items. The list is looked up at each frame
    // because it need not exist at the first ones.
    const QMetaObject::Connection frames = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        page.list = itemtree::firstNamed(window->contentItem(), QStringLiteral("chatList"));
        shown = page.list && doubts->status() == Status::loaded && doubts->replyList()
            && doubts->replyList()->size() == expected;
    });
    runUntil("the entries", [&] { return shown; });
    // The lambda refers to locals of this function, so it has to be disconnected before they go
    // out of scope; the window lives on in the returned page.
    QObject::disconnect(frames);
    if (ms)
        *ms = clock.nsecsElapsed() / 1e6;
    return page;
}

// The entries' delegates that overlap the list's visible area.
QList<QPointer<QQuickItem>> visibleEntries(QQuickItem* list)
{
    // The content item can hold other children than delegates, hence the test of the object name.
    // Positions are compared in content coordinates: with contentY 500 and a height of 700 the
    // visible range is 500 to 1200. An entry at 450 that is 60 high ends at 510 and counts; one
    // ending at exactly 500 does not. The QPointers turn null when their delegate is destroyed,
    // which main counts later.
    auto* content = list->property("contentItem").value<QQuickItem*>();
    const double top = list->property("contentY").toDouble();
    const double bottom = top + list->height();
    QList<QPointer<QQuickItem>> shown;
    for (QQuickItem* item : content->childItems()) {
        if (item->isVisible() && item->objectName().startsWith(QLatin1String("chatEntry:")) && item->y() < bottom
            && item->y() + item->height() > top)
            shown.append(item);
    }
    return shown;
}

// The next page uses the same provider, so this waits for the loaded status before returning.
// `page.list` is left pointing into the destroyed window.
void close(Page& page)
{
    auto* doubts = MyApp::instance()->provider<DoubtsProvider>();
    page.window.reset(); // leaving reloads the teacher's list
    runUntil("the list after closing", [&] { return doubts->status() == Status::loaded; });
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("QOR_SERVICE_BIN"))
        qputenv("QOR_SERVICE_BIN", QOR_SERVICE_PROGRAM);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    qml_register_types_Qor();
    MyApp::registerProviders();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    // The first start provides the seeded database. The service is stopped while the rows are
    // written directly, and serves them after the restart.
    QorService service({"--seed", "demo"});
    if (!service.isRunning())
        qFatal("qor-service did not start");
    service.stop();
    qint64 longDoubt = 0, shortDoubt = 0;
    {
        // The connection handle and the queries made on it have to be gone before removeDatabase
        // is called, which is why they live in this inner block.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(service.dataDir() + QStringLiteral("/qor-service.db"));
        if (!db.open())
            qFatal("cannot open the service database");
        // One transaction for all 2,018 inserts; otherwise SQLite would commit each of them on its
        // own.
        db.transaction();
        // The doubt itself is the first entry of its conversation.
        longDoubt = fillConversation(db, kLongDoubt, 1999);
        shortDoubt = fillConversation(db, kShortDoubt, 19);
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    if (!service.restart())
        qFatal("%s", qPrintable(service.error()));
    // This order matters: signInTeacher already posts through the client, and the pages opened
    // later load their entries through it too.
    Config::instance()->load({"--base-url", service.baseUrl(), "--client-key", service.clientKey()}, {}, nullptr);
    ApiClient::instance()->configureClient();
    signInTeacher();
    auto* doubts = MyApp::instance()->provider<DoubtsProvider>();

    std::vector<double> shortMs, longMs;
    const int runs = 15;
    // Every round opens both conversations, so each pair is measured under similar conditions. The
    // results of round -1 are dropped, which leaves 15 of each.
    for (int run = -1; run < runs; ++run) { // run -1 warms up caches and shaders
        double a = 0, b = 0;
        Page small = open(engine, shortDoubt, 20, &a);
        close(small);
        Page large = open(engine, longDoubt, 2000, &b);
        close(large);
        if (run >= 0) {
            shortMs.push_back(a);
            longMs.push_back(b);
        }
    }

    std::vector<double> rebuilt;
    std::vector<int> onScreen;
    // The replies sent below stay in the service, so the expected count grows with them: the three
    // pages open with 2,000, 2,001 and 2,002 entries.
    int entries = 2000;
    for (int run = 0; run < 3; ++run) {
        Page page = open(engine, longDoubt, entries, nullptr);
        // Has to be taken before the reply is sent, as these are the delegates the reload may
        // destroy.
        const QList<QPointer<QQuickItem>> before = visibleEntries(page.list);
        if (before.isEmpty())
            qFatal("no entries on screen");
        // The text goes to the provider first, since the submit call is given only the doubt's id.
        doubts->setReplyText(QStringLiteral("One more look: the angle of incidence must exceed the critical angle."));
        doubts->submitReplyTypeMessage(longDoubt);
        // Raised before the lambda below compares against it. A loaded status with the old number
        // of entries is therefore not taken for the finished reload.
        ++entries;
        auto* window = qobject_cast<QQuickWindow*>(page.window.get());
        bool swapped = false;
        const QMetaObject::Connection frames = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            swapped
                = doubts->status() == Status::loaded && doubts->replyList() && doubts->replyList()->size() == entries;
        });
        runUntil("the reloaded conversation", [&] { return swapped; });
        QObject::disconnect(frames);
        // A null pointer is a destroyed delegate: 1 gone out of 8 gives 0.125. This has to be
        // counted before close(), which destroys the page and all its delegates.
        const auto gone
            = std::count_if(before.begin(), before.end(), [](const QPointer<QQuickItem>& p) { return p.isNull(); });
        rebuilt.push_back(double(gone) / double(before.size()));
        onScreen.push_back(int(before.size()));
        close(page);
    }

    std::printf("conversation page, first frame with its entries from the service, %d runs alternated\n", runs);
    for (int run = 0; run < runs; ++run)
        std::printf("  pair %2d: 20 entries %7.2f ms, 2,000 entries %7.2f ms\n", run + 1, shortMs[size_t(run)],
                    longMs[size_t(run)]);
    std::printf("  20 entries:    median %.2f ms (min %.2f, max %.2f)\n", median(shortMs),
                *std::min_element(shortMs.begin(), shortMs.end()), *std::max_element(shortMs.begin(), shortMs.end()));
    std::printf("  2,000 entries: median %.2f ms (min %.2f, max %.2f)\n", median(longMs),
                *std::min_element(longMs.begin(), longMs.end()), *std::max_element(longMs.begin(), longMs.end()));
    std::printf("silent refresh after a reply, 3 runs: entries on screen and the share of them rebuilt\n");
    for (size_t run = 0; run < rebuilt.size(); ++run)
        std::printf("  run %zu: %d on screen, %.3f rebuilt\n", run + 1, onScreen[run], rebuilt[run]);
    // The long conversation's median over the short one's: 30 ms against 20 ms gives 1.5, which
    // just meets the target.
    std::printf("bench doubts.first_frame ratio=%.3f target<=1.5\n", median(longMs) / median(shortMs));
    // The median of three runs is the middle one, so shares of 0, 0 and 1 print 0.000; the lines
    // per run above show such a single rebuild.
    std::printf("bench doubts.refresh_rebuilt ratio=%.3f target<=0.05\n", median(rebuilt));
    return 0;
}

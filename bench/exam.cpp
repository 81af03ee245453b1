// The running objective test, against qor-service with demo data:
//  (a) the first frame of the wide test page with 200 questions, against a bare
//      Qt Quick page with a row of 200 circles and a card, 15 runs alternated;
//  (b) a choice to the repainted page (the store write with its sync, the
//      model, the frame), median of 100, against the least any choice must do:
//      a raw sqlite3 UPDATE of the same row with synchronous=FULL on the same
//      file, followed by one repaint of the bare page in a window of the same
//      size, 100 of them timed in the same run;
//  (c) the countdown's error against the service's clock after 60 s with both
//      cores kept busy by spinning threads.
// Raw figures first, then one line per target.
#include "api/apiclient.h"
#include "core/config.h"
#include "core/paths.h"
#include "exams/databasehelperwindows.h"
#include "exams/testprovider.h"
#include "median.h"
#include "platform/networktime.h"
#include "root/myapp.h"
#include "session/userprovider.h"
#include "support/qorservice.h"

#include <QColor>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <sqlite3.h>
#include <thread>
#include <vector>

void qml_register_types_Qor();

namespace {

void signIn()
{
    Form form{{QStringLiteral("mobile"), QStringLiteral("9876543210")},
              {QStringLiteral("password"), QStringLiteral("student123")},
              {QStringLiteral("device_id"), QString()}};
    const ApiResponse login = QCoro::waitFor(apiRequest(std::move(form), QStringLiteral("/login"), false));
    if (!login.status)
        qFatal("the demo student could not sign in");
    MyApp::instance()->provider<UserProvider>()->setUser(UserRes::fromJson(login.data.toObject()));
}

void waitForFrame(QQuickWindow* window)
{
    bool swapped = false;
    QMetaObject::Connection c = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { swapped = true; });
    while (!swapped)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(c);
}

// From creating the window to its first frame.
double firstFrameMs(QQmlEngine& engine, const QByteArray& qml)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QObject> object(component.create());
    auto* window = qobject_cast<QQuickWindow*>(object.get());
    if (!window)
        qFatal("%s", qPrintable(component.errorString()));
    waitForFrame(window);
    return clock.nsecsElapsed() / 1e6;
}

const QByteArray kTestPage = "import QtQuick\nimport Qor\n"
                             "Window { width: 1280; height: 720; visible: true\n"
                             "  property alias page: page\n"
                             // The page's host keeps the current question; this one shows no variant of its own.
                             "  ObjectiveTestIndex { id: host; narrow: null; wide: null; visible: false }\n"
                             "  ObjectiveTestWEB { id: page; anchors.fill: parent; host: host } }";

const QByteArray kBarePage
    = "import QtQuick\n"
      "Window { width: 1280; height: 720; visible: true\n"
      "  Flickable { width: parent.width; height: 60; contentWidth: row.width\n"
      "    Row { id: row; spacing: 12\n"
      "      Repeater { model: 200\n"
      "        Rectangle { width: 40; height: 40; radius: 20; color: '#E8F5E9'; "
      "border.color: '#97999E'\n"
      "          Text { anchors.centerIn: parent; text: index + 1 } } } } }\n"
      "  Rectangle { objectName: 'card'; y: 80; x: 16; width: parent.width - 32; height: 120; radius: 6\n"
      "    Text { x: 16; y: 16; text: 'What is 55% of 2420?'; font.pixelSize: 18 } } }";

// One UPDATE of the row a choice writes, on a connection of its own to the same
// file, with a full sync.
class RawUpdate
{
public:
    RawUpdate(const QString& file, qint64 exam, qint64 bank, qint64 option)
    {
        if (sqlite3_open(file.toUtf8().constData(), &m_db) != SQLITE_OK)
            qFatal("cannot open the store's file");
        sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(m_db,
                           "UPDATE options SET is_selected = ? WHERE question_bank_option_id = ? AND "
                           "question_bank_id = ? AND exam_id = ?",
                           -1, &m_update, nullptr);
        sqlite3_bind_int64(m_update, 2, option);
        sqlite3_bind_int64(m_update, 3, bank);
        sqlite3_bind_int64(m_update, 4, exam);
    }
    ~RawUpdate()
    {
        sqlite3_finalize(m_update);
        sqlite3_close(m_db);
    }
    RawUpdate(const RawUpdate&) = delete;
    RawUpdate& operator=(const RawUpdate&) = delete;

    void run()
    {
        // The value changes every time: SQLite writes nothing (and syncs nothing)
        // for a row that stays the same.
        sqlite3_bind_int(m_update, 1, m_value = 1 - m_value);
        if (sqlite3_step(m_update) != SQLITE_DONE || sqlite3_changes(m_db) != 1)
            qFatal("the raw update did not change the row");
        sqlite3_reset(m_update);
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_update = nullptr;
    int m_value = 0;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QOR_SERVICE_BIN", QOR_SERVICE_PROGRAM);
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QTemporaryDir root;
    paths::setRoot(root.path());
    QorService service({QStringLiteral("--seed"), QStringLiteral("demo")});
    if (!service.isRunning())
        qFatal("%s", qPrintable(service.error()));
    Config::instance()->load(
        {"--base-url", service.baseUrl(), "--client-key", service.clientKey(), "--time-server", service.timeServer()},
        {}, nullptr);
    ApiClient::instance()->configureClient();
    signIn();

    auto* tests = MyApp::instance()->provider<TestProvider>();
    QCoro::waitFor(tests->getAllTestDataTask(QStringLiteral("live")));
    std::optional<AllTestRes> marathon;
    for (const AllTestRes& test : tests->testList().value_or(QList<AllTestRes>()))
        if (test.questionSet.size() == 200)
            marathon = test;
    if (!marathon)
        qFatal("no live test with 200 questions");
    QCoro::waitFor(tests->startObjectiveTestTask(*marathon));
    if (tests->questionCount() != 200)
        qFatal("the test did not start");

    qml_register_types_Qor();
    MyApp::registerProviders();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    // (a) First frames, alternated; the first of each is left out (files and caches warm up).
    const int runs = 15;
    std::vector<double> pageMs, bareMs;
    for (int i = 0; i <= runs; ++i) {
        const double page = firstFrameMs(engine, kTestPage);
        const double bare = firstFrameMs(engine, kBarePage);
        if (i > 0) {
            pageMs.push_back(page);
            bareMs.push_back(bare);
        }
    }
    std::printf("test page with 200 questions, first frame, %d runs alternated with the bare page\n", runs);
    std::printf("  test page: median %.2f ms (min %.2f, max %.2f)\n", median(pageMs),
                *std::min_element(pageMs.begin(), pageMs.end()), *std::max_element(pageMs.begin(), pageMs.end()));
    std::printf("  bare page: median %.2f ms (min %.2f, max %.2f)\n", median(bareMs),
                *std::min_element(bareMs.begin(), bareMs.end()), *std::max_element(bareMs.begin(), bareMs.end()));

    // (b) Choices on the page on screen: from the call to the frame that shows it.
    QQmlComponent component(&engine);
    component.setData(kTestPage, QUrl());
    std::unique_ptr<QObject> object(component.create());
    auto* window = qobject_cast<QQuickWindow*>(object.get());
    waitForFrame(window);
    const int choices = 100;
    std::vector<double> choiceMs, storedMs;
    for (int i = 0; i < choices; ++i) {
        bool shown = false;
        QMetaObject::Connection c
            = QObject::connect(tests->questions(), &QAbstractItemModel::dataChanged, window, [&] { shown = true; });
        QElapsedTimer clock;
        clock.start();
        tests->markAnswer(0, i % 4);
        while (!shown)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        storedMs.push_back(clock.nsecsElapsed() / 1e6);
        QObject::disconnect(c);
        waitForFrame(window);
        choiceMs.push_back(clock.nsecsElapsed() / 1e6);
    }
    object.reset();
    // The baseline: the raw UPDATE of the same row, then one repaint of the bare
    // page (its card changes colour), which a machine without a GPU spends
    // drawing the whole window in software. Each half is timed on its own too.
    const QuestionSetElementRes first = tests->liveObjectiveTest()->questionSet[0];
    RawUpdate raw(DatabaseHelperWindows::path(), *marathon->examId, *first.questionBankId,
                  *first.options.first().questionBankOptionId);
    QQmlComponent bareComponent(&engine);
    bareComponent.setData(kBarePage, QUrl());
    std::unique_ptr<QObject> bareObject(bareComponent.create());
    auto* bareWindow = qobject_cast<QQuickWindow*>(bareObject.get());
    waitForFrame(bareWindow);
    QObject* card = bareWindow->findChild<QObject*>(QStringLiteral("card"));
    if (!card)
        qFatal("the bare page has no card");
    std::vector<double> baselineMs, rawMs, repaintMs;
    for (int i = 0; i < choices; ++i) {
        QElapsedTimer clock;
        clock.start();
        raw.run();
        const qint64 written = clock.nsecsElapsed();
        card->setProperty("color", i % 2 ? QColor(Qt::white) : QColor(0xE8, 0xF5, 0xE9));
        waitForFrame(bareWindow);
        const qint64 total = clock.nsecsElapsed();
        rawMs.push_back(written / 1e6);
        repaintMs.push_back((total - written) / 1e6);
        baselineMs.push_back(total / 1e6);
    }
    bareObject.reset();
    std::printf("a choice to the repainted page, %d choices\n", choices);
    std::printf("  qor:        median %.3f ms (min %.3f, max %.3f)\n", median(choiceMs),
                *std::min_element(choiceMs.begin(), choiceMs.end()),
                *std::max_element(choiceMs.begin(), choiceMs.end()));
    std::printf("  of which stored and in the model: median %.3f ms\n", median(storedMs));
    std::printf("  baseline, raw UPDATE + repaint of the bare page: median %.3f ms (min %.3f, max %.3f)\n",
                median(baselineMs), *std::min_element(baselineMs.begin(), baselineMs.end()),
                *std::max_element(baselineMs.begin(), baselineMs.end()));
    std::printf("  of which raw UPDATE: median %.3f ms, repaint: median %.3f ms\n", median(rawMs), median(repaintMs));

    // (c) The countdown under load: both cores spin while it runs for a minute.
    const networktime::Server server = *networktime::parseServer(service.timeServer());
    const networktime::Result atStart = QCoro::waitFor(networktime::query(server, 3000));
    if (!atStart.ok)
        qFatal("the service's time service did not answer");
    const qint64 endMs = QDateTime::currentMSecsSinceEpoch() + atStart.offsetMs + 120000;
    QCoro::waitFor(tests->startTestTask(QDateTime::fromMSecsSinceEpoch(endMs, Qt::UTC), {}));
    std::atomic<bool> spin{true};
    std::vector<std::thread> spinners;
    for (int i = 0; i < 2; ++i)
        spinners.emplace_back([&] {
            volatile std::uint64_t n = 0;
            while (spin.load(std::memory_order_relaxed))
                n = n + 1;
        });
    QElapsedTimer minute;
    minute.start();
    double errorS = -1;
    qint64 shownUs = 0, expectedMs = 0;
    QObject::connect(tests, &TestProvider::remainingChanged, tests, [&] {
        if (minute.elapsed() < 60000 || errorS >= 0)
            return;
        // The service's clock at this tick, from the offset measured at the start
        // and checked again below.
        shownUs = tests->remainingMicroseconds();
        expectedMs = endMs - (QDateTime::currentMSecsSinceEpoch() + atStart.offsetMs);
        errorS = std::abs(shownUs / 1e6 - expectedMs / 1e3);
    });
    while (errorS < 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    spin = false;
    for (std::thread& t : spinners)
        t.join();
    const networktime::Result atEnd = QCoro::waitFor(networktime::query(server, 3000));
    tests->dispose();
    std::printf("countdown after %.1f s with both cores busy\n", minute.elapsed() / 1e3);
    std::printf("  shown %.3f s, on the service's clock %.3f s, error %.3f s (offset drift %lld ms)\n", shownUs / 1e6,
                expectedMs / 1e3, errorS, static_cast<long long>(atEnd.ok ? atEnd.offsetMs - atStart.offsetMs : 0));

    std::printf("bench exam.first_frame ratio=%.3f target<=1.5\n", median(pageMs) / median(bareMs));
    std::printf("bench exam.choice ratio=%.3f target<=1.5\n", median(choiceMs) / median(baselineMs));
    std::printf("bench exam.countdown_error ratio=%.3f target<=1\n", errorS / 1.0);
    return 0;
}

// Library list benchmark: the time from showing the wide library page to its
// first frame, with 20 and with 10,000 courses of the signed-in student loaded
// from qor-service. The rows are delegates of a ListView over the holder's
// model, so only the visible ones are made and the two should cost about the
// same. 15 runs of each, alternated; the raw figures, then the target line.
#include "api/apiclient.h"
#include "core/config.h"
#include "courses/libraryprovider.h"
#include "median.h"
#include "root/myapp.h"
#include "session/userprovider.h"
#include "support/qorservice.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

// Fills two service databases so that the same student holds a short and a long course list, then
// times the library page over each. Which service is in use is process-wide state: Config,
// ApiClient and the signed-in user are singletons or reached through one, so each measurement
// first configures the client, signs in and loads the courses, and only then creates the window.
// Providers and QML types are registered before any of that. Whatever fails on the way ends the
// process through qFatal instead of yielding a figure.
void qml_register_types_Qor();

namespace {

// Gives the demo student `total` courses in all, straight in the stopped service's database.
void enrol(QorService& service, int total)
{
    // The rows are written through a separate SQLite connection, so the service is down until the
    // commit and is started again below.
    service.stop();
    {
        // The inner block destroys the query and the handle before removeDatabase, since Qt
        // complains about a connection that is removed while still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(service.dataDir() + QStringLiteral("/qor-service.db"));
        if (!db.open())
            qFatal("cannot open the service database");
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT COUNT(*) FROM enrolments WHERE user_id = "
                              "(SELECT id FROM users WHERE mobile = '9876543210')"));
        q.next();
        // Only the shortfall is added: with 3 enrolments and a total of 20, i runs from 3 to 19
        // and makes 17 courses, "Course 4" to "Course 20", sorted 1003 to 1019. A student who
        // already has enough gets none, and nothing is ever deleted.
        const int have = q.value(0).toInt();
        // One transaction for the whole loop; otherwise SQLite would commit every insert by
        // itself, about 20,000 commits for the large service.
        db.transaction();
        for (int i = have; i < total; ++i) {
            q.prepare(QStringLiteral("INSERT INTO courses(kind_id, title, image, validity_days, sort) "
                                     "VALUES(1, ?, 'demo/courses/physics.jpg', 365, ?)"));
            q.addBindValue(QStringLiteral("Course %1: algebra, geometry and more").arg(i + 1));
            q.addBindValue(1000 + i);
            q.exec();
            // Read before the same query object is prepared for the enrolment, which needs this
            // id.
            const qint64 course = q.lastInsertId().toLongLong();
            q.prepare(QStringLiteral("INSERT INTO enrolments(user_id, course_id, expires_at) VALUES("
                                     "(SELECT id FROM users WHERE mobile = '9876543210'), ?, NULL)"));
            q.addBindValue(course);
            q.exec();
        }
        db.commit();
        db.close();
    }
    // Frees the connection name, so the next call can add it again.
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    if (!service.restart())
        qFatal("%s", qPrintable(service.error()));
    Config::instance()->load({"--base-url", service.baseUrl(), "--client-key", service.clientKey()}, {}, nullptr);
    ApiClient::instance()->configureClient();
}

// Blocks until the login is answered, by running the event loop inside waitFor. The login goes to
// the service configured at that moment, so it has to follow configureClient.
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

// Loads the courses, then times the page from its creation to its first frame.
double firstFrameMs(QQmlEngine& engine, int expected)
{
    // Loading happens before the clock starts; the figure covers the page alone.
    auto* library = MyApp::instance()->provider<LibraryProvider>();
    QCoro::waitFor(library->getUserCoursesTask());
    // Guards against timing the wrong list, such as one of the other service's length.
    if (!library->courseList() || library->courseList()->size() != expected)
        qFatal("expected %d courses", expected);

    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Qor\n"
                      "Window { width: 1280; height: 720; visible: true\n"
                      "  MyLibraryContainerWEB { anchors.fill: parent } }",
                      QUrl());
    // Started after setData, so the handling of the inline source is not counted, while creating
    // the objects is.
    QElapsedTimer clock;
    clock.start();
    // Owns the window, which is therefore destroyed on return and built anew for the next run.
    std::unique_ptr<QObject> object(component.create());
    // Null both when creation failed and when the root is not a window.
    auto* window = qobject_cast<QQuickWindow*>(object.get());
    if (!window)
        qFatal("%s", qPrintable(component.errorString()));
    bool swapped = false;
    // With the window as context the lambda runs in the window's thread, even if the signal comes
    // from a render thread; the plain bool needs no lock, but events must be processed for it to
    // change.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { swapped = true; });
    while (!swapped)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // A value set by the caller wins; the built-in path is only the default.
    if (qEnvironmentVariableIsEmpty("QOR_SERVICE_BIN"))
        qputenv("QOR_SERVICE_BIN", QOR_SERVICE_PROGRAM);
    // Qt Quick Controls takes its style before the first import of the controls, so this precedes
    // the engine.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    qml_register_types_Qor();
    MyApp::registerProviders();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    // Two services, so that the runs can alternate without reseeding.
    QorService small({"--seed", "demo"}), large({"--seed", "demo"});
    if (!small.isRunning() || !large.isRunning())
        qFatal("qor-service did not start");
    enrol(large, 10000);
    enrol(small, 20);
    // Switches the whole process to one service; must run before each firstFrameMs.
    const auto use = [](QorService& service) {
        Config::instance()->load({"--base-url", service.baseUrl(), "--client-key", service.clientKey()}, {}, nullptr);
        ApiClient::instance()->configureClient();
        signIn();
    };

    std::vector<double> smallMs, largeMs;
    const int runs = 15;
    for (int run = -1; run < runs; ++run) { // run -1 warms up caches and shaders
        use(small);
        const double a = firstFrameMs(engine, 20);
        use(large);
        const double b = firstFrameMs(engine, 10000);
        if (run >= 0) {
            smallMs.push_back(a);
            largeMs.push_back(b);
        }
    }
    // 1 means the list length makes no difference; 15 ms against 10 ms gives 1.5, the limit. The
    // result is only printed and does not change the exit code.
    const double ratio = median(largeMs) / median(smallMs);
    std::printf("library page, first frame after the courses are loaded, %d runs alternated\n", runs);
    for (int run = 0; run < runs; ++run)
        std::printf("  pair %2d: 20 courses %7.2f ms, 10,000 courses %7.2f ms\n", run + 1, smallMs[size_t(run)],
                    largeMs[size_t(run)]);
    std::printf("  20 courses:     median %.2f ms (min %.2f, max %.2f)\n", median(smallMs),
                *std::min_element(smallMs.begin(), smallMs.end()), *std::max_element(smallMs.begin(), smallMs.end()));
    std::printf("  10,000 courses: median %.2f ms (min %.2f, max %.2f)\n", median(largeMs),
                *std::min_element(largeMs.begin(), largeMs.end()), *std::max_element(largeMs.begin(), largeMs.end()));
    std::printf("bench lists.first_frame ratio=%.3f target<=1.5\n", ratio);
    return 0;
}

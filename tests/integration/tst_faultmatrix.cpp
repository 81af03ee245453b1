// The fault matrix: every holder operation that talks to the service, run under
// every way its request can fail, against a real qor-service with its fault
// injection. Each row checks that the holder leaves `loading`, shows exactly the
// expected text where it shows failures (its error text, the message bar, or
// nowhere), opens and closes the progress dialog once when it asks for it, asks
// for the session-out dialog only when the session ran out (and then once), and
// that the same operation succeeds once the fault is gone, as a page's retry does.
//
// Adding an operation: append one entry to operations(): its name, the path it
// posts to, whether it asks for the progress dialog, the bar type its failures
// show in (none when it shows none), the messages a success shows, the service's
// own refusal (the text it answers to Attempt::refused; empty when no request of
// that operation can be refused) and `make`, which builds a fresh holder and says
// how to call it and how to read its status, error text and data. Every fault
// then runs against it. Adding a fault: append one entry to faults().
#include "authtesting.h"
#include "core/paths.h"
#include "courses/coursedetailsprovider.h"
#include "courses/libraryprovider.h"
#include "courses/subjectsprovider.h"
#include "courses/topicsprovider.h"
#include "doubts/doubtsprovider.h"
#include "home/dashboardgridprovider.h"
#include "home/dashboarprovider.h"
#include "home/termsandpolicyprovider.h"
#include "root/myapp.h"
#include "session/userprovider.h"
#include "video/videodetailprovider.h"
#include "video/videosourceprovider.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

using namespace authtesting;

namespace {

const QString kWrong = QStringLiteral("Something went wrong.");
const QString kOffline = QStringLiteral("Please check your internet connection.");
const QString kTokenGone = QStringLiteral("User token not available");

// The signed-in student every feature request goes out as.
const QString kStudent = QStringLiteral("9876543210");
// Recovery and sign-in use accounts of their own, so nothing they change (codes,
// grants, sessions ended by a new password) reaches the student's session. A
// password change always sets the account's demo password again.
struct Account
{
    QString mobile;
    QString password;
};
const Account kSignIn{QStringLiteral("9876543213"), QStringLiteral("student123")};
const QString kCodeAsker = QStringLiteral("9876543214");
const QString kCodeChecker = QStringLiteral("9876543215");
// A late copy of a delayed password change still reaches the service and spends
// its account's grant; the retry changes another account's password, so that copy
// can never take the grant the retry was given.
const Account kFaultedChange{QStringLiteral("9876543213"), QStringLiteral("student123")};
const Account kRetriedChange{QStringLiteral("9876543211"), QStringLiteral("teacher123")};

UserProvider* users()
{
    return MyApp::instance()->provider<UserProvider>();
}

// Which request an operation sends.
enum class Attempt {
    first,   // the one the fault hits
    again,   // the retry once the fault is gone
    refused, // one the service itself turns down
};

// The ids the operations ask for, read from the service before the rows run, and
// what the recovery operations need from it on the way.
struct Fixture
{
    QorService service{{"--seed", "demo", "--enable-faults",
                        // Most rows ask for a code or two; the default limit is five in 15 minutes.
                        "--otp-limit", "1000/900"}};
    UserRes student;
    QString closedBaseUrl;
    QString gridKind;
    qint64 courseId = 0;
    qint64 subjectId = 0;
    qint64 topicId = 0;
    qint64 hostedVideoId = 0;
    qint64 liveVideoId = 0;
    QString liveCode;
    QNetworkAccessManager network;

    // Straight to the service, past the client under test and its faults.
    QJsonObject post(const QString& path, const QList<QPair<QString, QString>>& fields)
    {
        auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const auto& [name, value] : fields) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"").arg(name));
            part.setBody(value.toUtf8());
            body->append(part);
        }
        QNetworkRequest request(QUrl(service.baseUrl() + path));
        request.setRawHeader("Authorization", service.clientKey().toUtf8());
        std::unique_ptr<QNetworkReply> reply(network.post(request, body));
        body->setParent(reply.get());
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000))
            return {};
        return QJsonDocument::fromJson(reply->readAll()).object();
    }

    // A fresh one-time code for the number, as the SMS would bring it.
    QString newCode(const QString& mobile)
    {
        post(QStringLiteral("/reset-password-otp"), {{QStringLiteral("mobile"), mobile}});
        return service.resetCode(mobile);
    }

    // The account's user number, after its code was checked: it may change its password now.
    qint64 verified(const QString& mobile)
    {
        const QJsonObject reply = post(QStringLiteral("/verify-otp"),
                                       {{QStringLiteral("mobile"), mobile}, {QStringLiteral("otp"), newCode(mobile)}});
        return reply.value("data").toObject().value("user_id").toInteger();
    }
};

// One fresh holder, ready for one row.
struct Probe
{
    std::function<QCoro::Task<>(Attempt)> call;
    std::function<bool()> hasData;
    // The holder's loading status; empty for a holder that keeps none.
    std::function<Status::Value()> status;
    // The error text its page shows when there is no data; empty for a holder without one.
    std::function<QString()> error;
    std::shared_ptr<QObject> holder;
};

struct Operation
{
    QString name;
    QString path;
    bool progress;
    std::optional<SnackbarType::Value> bar; // the type a failure shows in; none: it shows none
    QList<Message> onSuccess;
    QString refusal;
    std::function<Probe(Fixture&)> make;
};

// A holder with the usual status and error text.
template <class Holder>
Probe listProbe(std::shared_ptr<Holder> holder, std::function<QCoro::Task<>(Holder*, Attempt)> call,
                bool (Holder::*hasData)() const)
{
    Probe probe;
    probe.holder = holder;
    Holder* h = holder.get();
    probe.call = [h, call](Attempt attempt) { return call(h, attempt); };
    probe.hasData = [h, hasData] { return (h->*hasData)(); };
    probe.status = [h] { return h->status(); };
    probe.error = [h] { return h->error(); };
    return probe;
}

// The recovery and sign-in screens move on when they succeed: that is their data.
Probe userProbe(std::function<QCoro::Task<>(UserProvider*, Attempt)> call)
{
    auto moves = std::make_shared<int>(0);
    auto watcher = std::make_shared<QObject>();
    QObject::connect(Navigator::instance(), &Navigator::navigate, watcher.get(), [moves] { ++*moves; });
    Probe probe;
    probe.holder = watcher;
    probe.call = [call](Attempt attempt) { return call(users(), attempt); };
    probe.hasData = [moves] { return *moves > 0; };
    probe.status = [] { return users()->status(); };
    return probe;
}

QCoro::Task<> ignoreAnswer(QCoro::Task<ApiResponse> task)
{
    co_await std::move(task);
}

QList<Operation> operations()
{
    return {
        // Sign-in and password recovery, with the forms the screens build (AuthForms).
        {"login",
         "/login",
         true,
         SnackbarType::error,
         {},
         "Invalid mobile number or password.",
         [](Fixture&) {
             Probe probe = userProbe([](UserProvider* user, Attempt attempt) {
                 user->clearUser();
                 return user->login({{"mobile", kSignIn.mobile},
                                     {"password", attempt == Attempt::refused ? "not-the-password" : kSignIn.password},
                                     {"device_id", QVariant()}});
             });
             probe.hasData = [] { return users()->signedIn(); };
             return probe;
         }},
        {"forgotPassword",
         "/reset-password-otp",
         true,
         SnackbarType::error,
         {info("OTP sent to your registered mobile number.")},
         "This mobile number is not registered.",
         [](Fixture&) {
             return userProbe([](UserProvider* user, Attempt attempt) {
                 const QString mobile = attempt == Attempt::refused ? "9999999999" : kCodeAsker;
                 return user->forgotPassword({{"mobile", mobile}, {"app_signature", QVariant()}}, mobile);
             });
         }},
        {"verifyOTP",
         "/verify-otp",
         true,
         SnackbarType::error,
         {info("OTP verified.")},
         "The OTP is incorrect.",
         [](Fixture& f) {
             return userProbe([&f](UserProvider* user, Attempt attempt) {
                 QString code = f.newCode(kCodeChecker);
                 if (attempt == Attempt::refused)
                     code = code == "000000" ? "111111" : "000000";
                 return user->verifyOTP({{"mobile", kCodeChecker}, {"otp", code}}, kCodeChecker);
             });
         }},
        {"changePassword",
         "/reset-password",
         true,
         SnackbarType::error,
         {info("Your password has been changed. Please log in with the new password.")},
         "The new password must have 6 to 50 characters.",
         [](Fixture& f) {
             return userProbe([&f](UserProvider* user, Attempt attempt) {
                 const Account& account = attempt == Attempt::first ? kFaultedChange : kRetriedChange;
                 const QString password = attempt == Attempt::refused ? "abc" : account.password;
                 return user->changePassword({{"user_id", f.verified(account.mobile)},
                                              {"new_password", password},
                                              {"confirm_password", password}});
             });
         }},

        // The dashboard.
        {"banners",
         "/banners",
         true,
         std::nullopt,
         {},
         {},
         [](Fixture&) {
             auto holder
                 = std::make_shared<DashboarProvider>(session(), MyApp::instance()->provider<DashboardGridProvider>(),
                                                      MyApp::instance()->provider<DoubtsProvider>());
             auto* h = holder.get();
             Probe probe{.holder = holder};
             probe.call = [h](Attempt) { return h->getBannersTask(); };
             probe.hasData = [h] { return h->bannerList().has_value(); };
             return probe;
         }},
        {"user-dashboard",
         "/user-dashboard",
         false,
         std::nullopt,
         {},
         {},
         [](Fixture&) {
             auto holder
                 = std::make_shared<DashboarProvider>(session(), MyApp::instance()->provider<DashboardGridProvider>(),
                                                      MyApp::instance()->provider<DoubtsProvider>());
             auto* h = holder.get();
             Probe probe{.holder = holder};
             probe.call = [h](Attempt) { return h->getGridDataTask(); };
             probe.hasData = [h] { return h->hasGrid(); };
             probe.status = [h] { return h->gridStatus(); };
             return probe;
         }},
        {"app-settings",
         "/app-settings",
         false,
         std::nullopt,
         {},
         {},
         [](Fixture&) {
             auto holder
                 = std::make_shared<DashboarProvider>(session(), MyApp::instance()->provider<DashboardGridProvider>(),
                                                      MyApp::instance()->provider<DoubtsProvider>());
             auto* h = holder.get();
             Probe probe{.holder = holder};
             probe.call = [h](Attempt) { return h->getContactDataTask(); };
             probe.hasData = [h] { return h->contactList().has_value(); };
             return probe;
         }},
        {"user-dashboard-content",
         "/user-dashboard-content",
         true,
         std::nullopt,
         {},
         "Course category not found.",
         [](Fixture& f) {
             return listProbe<DashboardGridProvider>(
                 std::make_shared<DashboardGridProvider>(session()),
                 [&f](DashboardGridProvider* h, Attempt attempt) {
                     return h->getCoursesTask(attempt == Attempt::refused ? "999999" : f.gridKind);
                 },
                 &DashboardGridProvider::hasCourses);
         }},
        {"info-page",
         "/info-page",
         true,
         std::nullopt,
         {},
         {},
         [](Fixture&) {
             return listProbe<TermsAndPolicyProvider>(
                 std::make_shared<TermsAndPolicyProvider>(),
                 [](TermsAndPolicyProvider* h, Attempt) { return h->getTermsPolicyTask(PolicyType::terms); },
                 &TermsAndPolicyProvider::hasPage);
         }},

        // The course material.
        {"user-courses",
         "/user-courses",
         true,
         SnackbarType::error,
         {},
         {},
         [](Fixture&) {
             return listProbe<LibraryProvider>(
                 std::make_shared<LibraryProvider>(session()),
                 [](LibraryProvider* h, Attempt) { return h->getUserCoursesTask(); }, &LibraryProvider::hasCourses);
         }},
        {"course-subject",
         "/course-subject",
         true,
         SnackbarType::error,
         {},
         "Course not found.",
         [](Fixture& f) {
             return listProbe<SubjectsProvider>(
                 std::make_shared<SubjectsProvider>(session()),
                 [&f](SubjectsProvider* h, Attempt attempt) {
                     return h->getSubjectsTask(attempt == Attempt::refused ? 999999 : f.courseId);
                 },
                 &SubjectsProvider::hasSubjects);
         }},
        {"subject-topic",
         "/subject-topic",
         true,
         SnackbarType::error,
         {},
         "Subject not found in this course.",
         [](Fixture& f) {
             return listProbe<TopicsProvider>(
                 std::make_shared<TopicsProvider>(session()),
                 [&f](TopicsProvider* h, Attempt attempt) {
                     return h->getTopicsTask(f.courseId, attempt == Attempt::refused ? 999999 : f.subjectId);
                 },
                 &TopicsProvider::hasTopics);
         }},
        {"course-content",
         "/course-content",
         true,
         SnackbarType::info,
         {},
         "Topic not found in this subject.",
         [](Fixture& f) {
             return listProbe<CourseDetailsProvider>(
                 std::make_shared<CourseDetailsProvider>(session()),
                 [&f](CourseDetailsProvider* h, Attempt attempt) {
                     return h->getCourseDetailsTask(f.courseId, f.subjectId,
                                                    attempt == Attempt::refused ? 999999 : f.topicId);
                 },
                 &CourseDetailsProvider::hasDetails);
         }},

        // The players.
        {"live-video",
         "/live-video",
         true,
         SnackbarType::error,
         {},
         "The video code does not belong to this class.",
         [](Fixture& f) {
             auto holder = std::make_shared<VideoDetailProvider>(session());
             auto* h = holder.get();
             Probe probe{.holder = holder};
             probe.call = [h, &f](Attempt attempt) {
                 return ignoreAnswer(
                     h->getVideoTask(attempt == Attempt::refused ? "not-this-class" : f.liveCode, f.liveVideoId));
             };
             probe.hasData = [h] { return h->hasPageText(); };
             return probe;
         }},
        {"get-bunny-video",
         "/get-bunny-video",
         true,
         SnackbarType::error,
         {},
         "Video not found.",
         [](Fixture& f) {
             auto holder = std::make_shared<VideoSourceProvider>(session());
             auto* h = holder.get();
             Probe probe{.holder = holder};
             // The form the course player builds.
             probe.call = [h, &f](Attempt attempt) {
                 Form form;
                 form.add("token", users()->token())
                     .add("video_id", attempt == Attempt::refused ? 999999 : f.hostedVideoId);
                 return h->getVideoUrl(std::move(form));
             };
             probe.hasData = [h] { return h->videoUrls() && !h->videoUrls()->isEmpty() && h->selected(); };
             return probe;
         }},
    };
}

struct Fault
{
    QString name;
    QString message; // what the user is told; empty: the service's own refusal
    Attempt attempt;
    bool reachesService;
    int sessionDialogs;
    std::function<bool(Fixture&, const QString& path)> arm;
};

std::function<bool(Fixture&, const QString&)> inject(const char* mode)
{
    return [mode](Fixture& f, const QString& path) { return f.service.injectFault(path, mode); };
}

QList<Fault> faults()
{
    return {
        {"http-500", kWrong, Attempt::first, true, 0, inject("http-500")},
        {"connection refused", kOffline, Attempt::first, false, 0,
         [](Fixture& f, const QString&) {
             configure(f.closedBaseUrl, f.service.clientKey());
             return true;
         }},
        {"reply never comes", kWrong, Attempt::first, true, 0,
         [](Fixture& f, const QString& path) {
             configure(f.service, 1500);
             return f.service.injectFault(path, "delay", 1, 5000);
         }},
        {"not-json", kWrong, Attempt::first, true, 0, inject("not-json")},
        // The service has no fault that answers 200 with its own "status": false and
        // a message, so each operation that can be refused sends a request it refuses.
        {"refused by the service", {}, Attempt::refused, true, 0, [](Fixture&, const QString&) { return true; }},
        {"expired", kTokenGone, Attempt::first, true, 1, inject("expired")},
    };
}

template <class T> T named(const QList<T>& list, const QString& name)
{
    for (const T& entry : list) {
        if (entry.name == name)
            return entry;
    }
    qFatal("no entry %s", qPrintable(name));
}

// Every message the bar shows while this lives, in order, also those whose time
// ran out before the row looked.
class MessageLog
{
public:
    MessageLog()
    {
        MessageBar* bar = Navigator::instance()->messageBar();
        m_connection = QObject::connect(bar, &MessageBar::changed, [this, bar] {
            if (bar->showing())
                m_seen.append({bar->text(), bar->type()});
        });
    }
    ~MessageLog() { QObject::disconnect(m_connection); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    // Empties the bar too, so the next step starts without a message.
    QList<Message> take()
    {
        takeMessages();
        return std::exchange(m_seen, {});
    }

private:
    QList<Message> m_seen;
    QMetaObject::Connection m_connection;
};

bool finish(QCoro::Task<> task)
{
    auto done = std::make_shared<bool>(false);
    task.then([done] { *done = true; });
    return QTest::qWaitFor([done] { return *done; }, 20000);
}

} // namespace

class FaultMatrixTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    Fixture f;
    // Holders outlive their rows: a row that fails half-way may leave a request running.
    QList<std::shared_ptr<QObject>> m_holders;

private slots:
    void initTestCase()
    {
        paths::setRoot(m_root.path());
        QVERIFY2(f.service.isRunning(), qPrintable(f.service.error()));
        Navigator::instance()->attach();
        QVERIFY(signIn(f.service, kStudent, "student123"));
        f.student = *users()->currentUser();
        const QString token = f.student.token;

        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        f.closedBaseUrl = QStringLiteral("http://127.0.0.1:%1/backend/api/v1").arg(closed.serverPort());
        closed.close(); // nothing listens there any more: connections are refused

        const auto data = [&](const QString& path, QList<QPair<QString, QString>> fields) {
            fields.append({"token", token});
            return f.post(path, fields).value("data");
        };
        f.gridKind = QString::number(data("/user-dashboard", {})[0]["id"].toInteger());
        f.courseId = data("/user-courses", {{"payment_mode", ""}})[0]["id"].toInteger();
        f.subjectId
            = data("/course-subject", {{"course_id", QString::number(f.courseId)}})[0]["subject_id"].toInteger();
        f.topicId = data("/subject-topic",
                         {{"course_id", QString::number(f.courseId)},
                          {"subject_id", QString::number(f.subjectId)}})[0]["topic_id"]
                        .toInteger();
        const QJsonValue content = data("/course-content",
                                        {{"course_id", QString::number(f.courseId)},
                                         {"subject_id", QString::number(f.subjectId)},
                                         {"topic_id", QString::number(f.topicId)}});
        for (const QJsonValue& video : content["course_video"].toArray()) {
            if (video["video_type"].toString() == "bunny_cdn")
                f.hostedVideoId = video["video_id"].toInteger();
        }
        for (const char* status : {"Live", "Completed"}) {
            const QJsonValue first = data("/user-live-courses", {{"status", status}})[0];
            if (f.liveVideoId == 0 && first.isObject()) {
                f.liveVideoId = first["video_id"].toInteger();
                f.liveCode = first["video_url"].toString();
            }
        }
        QVERIFY(!f.gridKind.isEmpty() && f.gridKind != "0");
        QVERIFY(f.courseId > 0 && f.subjectId > 0 && f.topicId > 0);
        QVERIFY(f.hostedVideoId > 0);
        QVERIFY(f.liveVideoId > 0 && !f.liveCode.isEmpty());
    }

    void init()
    {
        configure(f.service);
        clearFaults(f.service);
        Navigator::instance()->dismissAll();
        takeMessages();
        users()->setUser(f.student);
    }

    void matrix_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("fault");
        for (const Operation& operation : operations()) {
            for (const Fault& fault : faults()) {
                if (fault.attempt == Attempt::refused && operation.refusal.isEmpty())
                    continue; // no request of this operation is refused: "expired" carries its message
                QTest::addRow("%s, %s", qPrintable(operation.name), qPrintable(fault.name))
                    << operation.name << fault.name;
            }
        }
    }
    void matrix()
    {
        QFETCH(QString, operation);
        QFETCH(QString, fault);
        const Operation op = named(operations(), operation);
        const Fault bad = named(faults(), fault);
        const QString expected = bad.message.isEmpty() ? op.refusal : bad.message;
        const Probe probe = op.make(f);
        m_holders.append(probe.holder);
        const int progressSteps = op.progress ? 1 : 0;
        const QList<Message> shown = op.bar ? QList<Message>{{expected, *op.bar}} : QList<Message>{};
        QSignalSpy dialogs(Navigator::instance(), &Navigator::dialogRequested);

        {
            MessageLog messages;
            ProgressWatch progress;
            QVERIFY(bad.arm(f, op.path));
            QVERIFY2(finish(probe.call(bad.attempt)), "the operation never finished");
            configure(f.service);
            if (probe.status)
                QCOMPARE(probe.status(), Status::loaded);
            QVERIFY(!probe.hasData());
            QCOMPARE(messages.take(), shown);
            if (probe.error)
                QCOMPARE(probe.error(), expected);
            QCOMPARE(progress.opens, progressSteps);
            QCOMPARE(progress.closes, progressSteps);
            QCOMPARE(Navigator::instance()->progressCount(), 0);
            // One request reached the service (none when nothing listens): a failure is not sent again.
            QTRY_COMPARE(f.service.requests(op.path).size(), bad.reachesService ? 1 : 0);
        }
        QCOMPARE(dialogs.size(), bad.sessionDialogs);
        for (const QList<QVariant>& dialog : std::as_const(dialogs)) {
            QCOMPARE(dialog.at(1).toString(), QStringLiteral("SessionOutDialog"));
            Navigator::instance()->dialogClosed(dialog.at(0).toInt()); // as the window does
        }
        QCOMPARE(Navigator::instance()->openDialogs(), 0);

        // The page's retry: the same operation once the fault is gone. (A page shows
        // its error text only while it has no data, so an old text may stay behind.)
        clearFaults(f.service);
        MessageLog messages;
        ProgressWatch progress;
        QVERIFY2(finish(probe.call(Attempt::again)), "the retry never finished");
        if (probe.status)
            QCOMPARE(probe.status(), Status::loaded);
        QVERIFY(probe.hasData());
        QCOMPARE(messages.take(), op.onSuccess);
        QCOMPARE(progress.opens, progressSteps);
        QCOMPARE(progress.closes, progressSteps);
        QCOMPARE(Navigator::instance()->progressCount(), 0);
        QCOMPARE(f.service.requests(op.path).size(), 1);
        QCOMPARE(dialogs.size(), bad.sessionDialogs);
    }
};

QTEST_MAIN(FaultMatrixTest)
#include "tst_faultmatrix.moc"

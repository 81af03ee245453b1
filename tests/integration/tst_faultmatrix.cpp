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
// own refusal (refusedWith: the text it answers to Attempt::refused; or
// neverRefused: why no request of that operation can be refused) and `make`,
// which builds a fresh holder and says how to call it and how to read its
// status, error text and data. An operation that creates something says so
// (Kind), and so does a success that loads again with the progress dialog or
// opens a dialog of its own. Every fault then runs against it. Adding a fault:
// append one entry to faults().
#include "authtesting.h"
#include "core/paths.h"
#include "courses/coursedetailsprovider.h"
#include "courses/libraryprovider.h"
#include "courses/subjectsprovider.h"
#include "courses/topicsprovider.h"
#include "doubts/doubtsprovider.h"
#include "exams/objectiveresultprovider.h"
#include "exams/testprovider.h"
#include "exams/testrows.h"
#include "home/dashboardgridprovider.h"
#include "home/dashboarprovider.h"
#include "home/termsandpolicyprovider.h"
#include "kit/timerservice.h"
#include "live/livechatprovider.h"
#include "live/liveclassesprovider.h"
#include "root/myapp.h"
#include "session/userprovider.h"
#include "video/videodetailprovider.h"
#include "video/videodownloadprovider.h"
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

const QStringList kServiceArguments{"--seed", "demo", "--enable-faults",
                                    // Most rows ask for a code or two; the default limit is five in 15 minutes.
                                    "--otp-limit", "1000/900"};

// Two students of the demo who share its courses and tests.
const Account kAsha{QStringLiteral("9876543210"), QStringLiteral("student123")};
const Account kPriya{QStringLiteral("9876543214"), QStringLiteral("student123")};
const Account kTeacher{QStringLiteral("9876543211"), QStringLiteral("teacher123")};

// The ids the operations ask for, read from the service before the rows run, and
// what the recovery operations need from it on the way.
struct Fixture
{
    QorService shared{kServiceArguments};
    // The service of the running row, for operations that run each row against
    // one of their own (Kind::oncePerTest); none for the others.
    std::unique_ptr<QorService> own;
    UserRes student;
    QString closedBaseUrl;
    QString copyPdf; // an answer copy to upload
    QString gridKind;
    qint64 courseId = 0;
    qint64 subjectId = 0;
    qint64 topicId = 0;
    qint64 hostedVideoId = 0;
    QString youtubeAddress; // a lesson of the video site, offered for download
    qint64 liveVideoId = 0;
    QString liveCode;
    qint64 chatVideoId = 0; // a class live now: its chat is open
    qint64 chatSubjectId = 0;
    qint64 writtenWithMarks = 0; // written tests: marks out, and no copy uploaded
    qint64 writtenWithoutMarks = 0;
    qint64 offlineWithMarks = 0; // offline tests: marks out, and not yet
    qint64 offlineWithoutMarks = 0;
    qint64 objectiveWithResult = 0; // objective tests: one the student sat, one they missed
    qint64 objectiveMissed = 0;
    qint64 doubtSubjectId = 0;
    qint64 doubtId = 0; // one of the student's own doubts
    QNetworkAccessManager network;

    QorService& service() { return own ? *own : shared; }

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
        QNetworkRequest request(QUrl(service().baseUrl() + path));
        request.setRawHeader("Authorization", service().clientKey().toUtf8());
        std::unique_ptr<QNetworkReply> reply(network.post(request, body));
        body->setParent(reply.get());
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000))
            return {};
        return QJsonDocument::fromJson(reply->readAll()).object();
    }

    // The signed-in user of that account on the row's service.
    UserRes signedIn(const Account& account)
    {
        const QJsonObject reply = post(QStringLiteral("/login"),
                                       {{QStringLiteral("mobile"), account.mobile},
                                        {QStringLiteral("password"), account.password},
                                        {QStringLiteral("device_id"), QString()}});
        return UserRes::fromJson(reply.value("data").toObject());
    }

    // The tests of that kind the user sees on the row's service.
    QList<AllTestRes> tests(const UserRes& user, const QString& type)
    {
        QList<QPair<QString, QString>> fields{{QStringLiteral("token"), user.token}};
        if (!type.isEmpty())
            fields.append({QStringLiteral("type"), type});
        const QJsonObject reply
            = post(type.isEmpty() ? QStringLiteral("/offline-tests") : QStringLiteral("/exam-list"), fields);
        return record::listFromJson<AllTestRes>(reply.value("data"));
    }

    // Takes back every fault still armed in the row's service, and what it kept
    // of the requests so far. (Each row does so twice: this waits in steps of
    // 10 ms rather than QTRY's 50.)
    void clearFaults()
    {
        QNetworkRequest request(QUrl(service().origin() + "/__admin/faults/clear"));
        request.setRawHeader("Authorization", service().clientKey().toUtf8());
        std::unique_ptr<QNetworkReply> reply(network.post(request, QByteArray()));
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000))
            qFatal("the service did not clear its faults");
    }

    // A fresh one-time code for the number, as the SMS would bring it.
    QString newCode(const QString& mobile)
    {
        post(QStringLiteral("/reset-password-otp"), {{QStringLiteral("mobile"), mobile}});
        return service().resetCode(mobile);
    }

    // The account's user number, after its code was checked: it may change its password now.
    qint64 verified(const QString& mobile)
    {
        const QJsonObject reply = post(QStringLiteral("/verify-otp"),
                                       {{QStringLiteral("mobile"), mobile}, {QStringLiteral("otp"), newCode(mobile)}});
        return reply.value("data").toObject().value("user_id").toInteger();
    }
};

// The test of that name in the list.
std::optional<AllTestRes> testNamed(const QList<AllTestRes>& tests, const QString& name)
{
    for (const AllTestRes& test : tests) {
        if (test.examName == name)
            return test;
    }
    return std::nullopt;
}

// One fresh holder, ready for one row.
struct Probe
{
    // Each row names its holder first and sets these after; `{}` says they start empty.
    std::function<QCoro::Task<>(Attempt)> call{};
    std::function<bool()> hasData{};
    // The holder's loading status; empty for a holder that keeps none.
    std::function<Status::Value()> status{};
    // The error text its page shows when there is no data; empty for a holder without one.
    std::function<QString()> error{};
    std::shared_ptr<QObject> holder;
};

// How the service takes an operation's request.
enum class Kind {
    read,    // it changes nothing: the network layer may send it again on a new connection
    creates, // it creates a record: it goes out once
    // It creates the one record a student may have of a test (an answer copy, a
    // submission): it goes out once, and each row runs against a fresh service of
    // its own, so that every success of the matrix has a test left to take.
    oncePerTest,
};

// Whether the service can refuse a request of the operation: the text it answers
// to Attempt::refused, or why it never refuses one (then the "expired" row is the
// one that shows a text of the service's).
struct Refusal
{
    QString text;
    QString whyNone;
};
Refusal refusedWith(const QString& text)
{
    return {text, {}};
}
Refusal neverRefused(const QString& why)
{
    return {{}, why};
}

struct Operation
{
    QString name;
    QString path;
    bool progress;
    std::optional<SnackbarType::Value> bar; // the type a failure shows in; none: it shows none
    QList<Message> onSuccess;
    Refusal refusal;
    std::function<Probe(Fixture&)> make;
    Kind kind = Kind::read;
    // A success loads again with the progress dialog this many times (not awaited).
    int reloads = 0;
    // The dialog a success opens; empty: none.
    QString successDialog = {};
    // Why the operation's rows are held back: the holder does not yet do what
    // its row expects (the row says what it should do). Empty: they run.
    QString heldBack = {};
};

// A holder with the usual status and error text.
template <class Holder>
Probe listProbe(std::shared_ptr<Holder> holder, std::function<QCoro::Task<>(Holder*, Attempt)> call,
                std::function<bool(const Holder*)> hasData)
{
    Probe probe;
    probe.holder = holder;
    Holder* h = holder.get();
    probe.call = [h, call](Attempt attempt) { return call(h, attempt); };
    probe.hasData = [h, hasData] { return hasData(h); };
    probe.status = [h] { return h->status(); };
    probe.error = [h] { return h->error(); };
    return probe;
}

// The doubts holder: its message is the error text of its lists; the ask form's
// loads and the sends show theirs in the message bar only.
Probe doubtsProbe(std::function<QCoro::Task<>(DoubtsProvider*, Attempt)> call,
                  std::function<bool(const DoubtsProvider*)> hasData, bool listMessage)
{
    auto holder = std::make_shared<DoubtsProvider>(session());
    DoubtsProvider* h = holder.get();
    Probe probe;
    probe.holder = holder;
    probe.call = [h, call](Attempt attempt) { return call(h, attempt); };
    probe.hasData = [h, hasData] { return hasData(h); };
    probe.status = [h] { return h->status(); };
    if (listMessage)
        probe.error = [h] { return h->message(); };
    return probe;
}

// Keeps what a send answered: whether the service took it.
QCoro::Task<> keepAnswer(std::shared_ptr<bool> taken, QCoro::Task<bool> task)
{
    *taken = co_await std::move(task);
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
         refusedWith("Invalid mobile number or password."),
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
         refusedWith("This mobile number is not registered."),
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
         refusedWith("The OTP is incorrect."),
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
         refusedWith("The new password must have 6 to 50 characters."),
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
         neverRefused("Its form is the token alone: only a token the service does not know is refused."),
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
         neverRefused("Its form is the token alone: only a token the service does not know is refused."),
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
         neverRefused("Its form is the token alone: only a token the service does not know is refused."),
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
         refusedWith("Course category not found."),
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
         refusedWith("slug is required."),
         [](Fixture&) {
             return listProbe<TermsAndPolicyProvider>(
                 std::make_shared<TermsAndPolicyProvider>(),
                 [](TermsAndPolicyProvider* h, Attempt attempt) {
                     // A page kind the holder knows no page for, as a route with a
                     // kind of a newer build would ask for: the slug goes out empty.
                     return h->getTermsPolicyTask(attempt == Attempt::refused ? static_cast<PolicyType::Value>(-1)
                                                                              : PolicyType::terms);
                 },
                 &TermsAndPolicyProvider::hasPage);
         }},

        // The course material.
        {"user-courses",
         "/user-courses",
         true,
         SnackbarType::error,
         {},
         neverRefused("The service reads only the token (payment_mode is free text it ignores)."),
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
         refusedWith("Course not found."),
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
         refusedWith("Subject not found in this course."),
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
         refusedWith("Topic not found in this subject."),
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
         refusedWith("The video code does not belong to this class."),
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
         refusedWith("Video not found."),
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

        // Downloads: the qualities of a lesson of the video site.
        {"getvideQuality",
         "/getvideQuality",
         true,
         SnackbarType::error,
         {},
         refusedWith("Video not found."),
         [](Fixture& f) {
             auto holder = std::make_shared<VideoDownloadProvider>(
                 session(), MyApp::instance()->provider<CourseDetailsProvider>());
             auto* h = holder.get();
             Probe probe{.holder = holder};
             probe.call = [h, &f](Attempt attempt) {
                 return ignoreAnswer(h->getVideoQualityTask(
                     attempt == Attempt::refused ? "https://www.youtube.com/watch?v=qorNoSuchClip" : f.youtubeAddress));
             };
             probe.hasData = [h] { return h->hasQualities(); };
             return probe;
         }},

        // Tests: the lists, the marks, the answer copy, the submission and the result.
        {"exam-list",
         "/exam-list",
         true,
         std::nullopt,
         {},
         refusedWith("type must be live, upcoming or completed."),
         [](Fixture&) {
             return listProbe<TestProvider>(
                 std::make_shared<TestProvider>(session()),
                 [](TestProvider* h, Attempt attempt) {
                     return h->getAllTestDataTask(attempt == Attempt::refused ? "finished" : "live");
                 },
                 &TestProvider::hasTests);
         }},
        {"offline-tests",
         "/offline-tests",
         true,
         std::nullopt,
         {},
         neverRefused("Its form is the token alone: only a token the service does not know is refused."),
         [](Fixture&) {
             return listProbe<TestProvider>(
                 std::make_shared<TestProvider>(session()),
                 [](TestProvider* h, Attempt) { return h->getOfflineTestTask(); }, &TestProvider::hasTests);
         }},
        {"exam-student-marks",
         "/exam-student-marks",
         true,
         SnackbarType::error,
         {},
         refusedWith("You did not upload an answer copy for this test."),
         [](Fixture& f) {
             // The form the marks page builds.
             return listProbe<TestProvider>(
                 std::make_shared<TestProvider>(session()),
                 [&f](TestProvider* h, Attempt attempt) {
                     Form form;
                     form.add("token", users()->token())
                         .add("subjective_test_id",
                              attempt == Attempt::refused ? f.writtenWithoutMarks : f.writtenWithMarks);
                     return h->getTestMarksTask(std::move(form), false);
                 },
                 [](const TestProvider* h) { return h->marks().has_value(); });
         }},
        {"offline-tests-result",
         "/offline-tests-result",
         true,
         SnackbarType::error,
         {},
         refusedWith("Your marks for this test have not been published yet."),
         [](Fixture& f) {
             return listProbe<TestProvider>(
                 std::make_shared<TestProvider>(session()),
                 [&f](TestProvider* h, Attempt attempt) {
                     Form form;
                     form.add("token", users()->token())
                         .add("offline_test_reuslt_id",
                              attempt == Attempt::refused ? f.offlineWithoutMarks : f.offlineWithMarks);
                     return h->getTestMarksTask(std::move(form), true);
                 },
                 [](const TestProvider* h) { return h->marks().has_value(); });
         }},
        {"exam-save-copy",
         "/exam-save-copy",
         true,
         SnackbarType::error,
         {info("Your answer copy has been uploaded.")},
         refusedWith("course_id does not match this test."),
         [](Fixture& f) {
             // The live written test, on the row's own service. A copy the
             // fault let through is stored: the retry is another student's.
             const UserRes asha = f.signedIn(kAsha);
             const UserRes priya = f.signedIn(kPriya);
             std::optional<AllTestRes> written;
             for (const AllTestRes& test : f.tests(asha, "live")) {
                 if (!test.isObjective())
                     written = test;
             }
             if (!written)
                 qFatal("the demo has no live written test");
             return listProbe<TestProvider>(
                 std::make_shared<TestProvider>(session()),
                 [&f, asha, priya, test = *written](TestProvider* h, Attempt attempt) {
                     users()->setUser(attempt == Attempt::again ? priya : asha);
                     AllTestRes sent = test;
                     if (attempt == Attempt::refused)
                         sent.courseId = sent.courseId.value_or(0) + 1000;
                     // The form the live written test's row builds.
                     return h->uploadAnswerTask(TestRows::uploadForm(users()->token(), sent, f.copyPdf));
                 },
                 // A success loads the live list again.
                 [](const TestProvider* h) { return h->testList().has_value() && h->listKind() == "live"; });
         },
         Kind::oncePerTest,
         1},
        {"objective-question-submit",
         "/objective-question-submit",
         true,
         SnackbarType::error,
         {},
         refusedWith("You have already submitted this test."),
         [](Fixture& f) {
             // Live objective tests on the row's own service: one for the fault, one
             // for the retry (a submission the fault let through was taken), and one
             // the student submitted before.
             const UserRes asha = f.signedIn(kAsha);
             users()->setUser(asha);
             const QList<AllTestRes> live = f.tests(asha, "live");
             const auto first = testNamed(live, "Electric Circuits Practice");
             const auto again = testNamed(live, "Mole Concept Quiz");
             const auto refused = testNamed(live, "Optics Practice Test");
             if (!first || !again || !refused)
                 qFatal("the demo's live objective tests are not there");
             auto holder = std::make_shared<TestProvider>(session());
             TestProvider* raw = holder.get();
             Probe probe
                 = listProbe<TestProvider>(holder,
                                           [=](TestProvider* h, Attempt attempt) {
                                               h->setLiveObjectiveTest(attempt == Attempt::first       ? *first
                                                                           : attempt == Attempt::again ? *again
                                                                                                       : *refused);
                                               return h->submitObjectiveQuestionsTask();
                                           },
                                           {});
             // A taken submission opens the finish dialog.
             auto finished = std::make_shared<int>(0);
             QObject::connect(Navigator::instance(), &Navigator::dialogRequested, raw,
                              [finished](int, const QString& kind) { *finished += kind == "ObjectiveFinishDialog"; });
             probe.hasData = [finished] { return *finished > 0; };
             return probe;
         },
         Kind::oncePerTest,
         0,
         "ObjectiveFinishDialog"},
        {"objective-question-result",
         "/objective-question-result",
         true,
         std::nullopt,
         {},
         refusedWith("You have not attempted this test."),
         [](Fixture& f) {
             return listProbe<ObjectiveResultProvider>(
                 std::make_shared<ObjectiveResultProvider>(session()),
                 [&f](ObjectiveResultProvider* h, Attempt attempt) {
                     return h->getResultDataTask(attempt == Attempt::refused ? f.objectiveMissed
                                                                             : f.objectiveWithResult);
                 },
                 &ObjectiveResultProvider::hasResult);
         }},

        // Doubts: the ask form's subjects and topics, the lists, the conversation and the sends.
        {"subjects",
         "/subjects",
         true,
         SnackbarType::error,
         {},
         neverRefused("Its form is the token alone: only a token the service does not know is refused."),
         [](Fixture&) {
             return doubtsProbe([](DoubtsProvider* h, Attempt) { return h->getSubjectsTask(); },
                                [](const DoubtsProvider* h) { return h->subjectList().has_value(); }, true);
         }},
        {"topics",
         "/topics",
         true,
         SnackbarType::error,
         {},
         refusedWith("Subject not found."),
         [](Fixture& f) {
             return doubtsProbe(
                 [&f](DoubtsProvider* h, Attempt attempt) {
                     h->onChangeSubject(
                         {{"id", attempt == Attempt::refused ? 999999 : f.doubtSubjectId}, {"name", "Physics"}});
                     return ignoreAnswer(h->getTopicsTask());
                 },
                 [](const DoubtsProvider* h) { return h->topicList().has_value(); }, false);
         }},
        {"doubts-list",
         "/doubts-list",
         true,
         std::nullopt,
         {},
         neverRefused("The student's list always asks for the type \"my\", the one type the service takes."),
         [](Fixture&) {
             return doubtsProbe([](DoubtsProvider* h, Attempt) { return ignoreAnswer(h->getDoubtListTask()); },
                                [](const DoubtsProvider* h) { return h->myDoubtList().has_value(); }, true);
         }},
        {"doubts-list (teacher)",
         "/doubts-list",
         true,
         std::nullopt,
         {},
         neverRefused("A teacher's list names no type, which the service always takes."),
         [](Fixture& f) {
             users()->setUser(f.signedIn(kTeacher));
             return doubtsProbe([](DoubtsProvider* h, Attempt) { return h->getTeacherDoubtsTask(); },
                                [](const DoubtsProvider* h) { return h->teacherDoubtList().has_value(); }, true);
         }},
        {"doubt-reply-list",
         "/doubt-reply-list",
         true,
         std::nullopt,
         {},
         refusedWith("Doubt not found."),
         [](Fixture& f) {
             return doubtsProbe(
                 [&f](DoubtsProvider* h, Attempt attempt) {
                     return h->getChatDoubtListTask(attempt == Attempt::refused ? 999999 : f.doubtId, "0");
                 },
                 [](const DoubtsProvider* h) { return h->replyList().has_value(); }, true);
         }},
        {"add-doubt",
         "/add-doubt",
         true,
         SnackbarType::error,
         {info("Your doubt has been submitted.")},
         refusedWith("Subject not found."),
         [](Fixture& f) {
             auto taken = std::make_shared<bool>(false);
             return doubtsProbe(
                 [&f, taken](DoubtsProvider* h, Attempt attempt) {
                     // The ask form, filled in.
                     h->onChangeSubject(
                         {{"id", attempt == Attempt::refused ? 999999 : f.doubtSubjectId}, {"name", "Physics"}});
                     h->setCommentText("Why does a heavier ball not fall faster?");
                     return keepAnswer(taken, h->submitDoubtTask());
                 },
                 [taken](const DoubtsProvider*) { return *taken; }, false);
         },
         Kind::creates},
        {"add-doubt-reply",
         "/add-doubt-reply",
         false,
         SnackbarType::error,
         {},
         refusedWith("Doubt not found."),
         [](Fixture& f) {
             auto taken = std::make_shared<bool>(false);
             return doubtsProbe(
                 [&f, taken](DoubtsProvider* h, Attempt attempt) {
                     h->setReplyText("Thank you, that helps.");
                     return keepAnswer(taken,
                                       h->submitReplyTypeMessageTask(attempt == Attempt::refused ? 999999 : f.doubtId));
                 },
                 // A reply sent loads the conversation again, quietly.
                 [taken](const DoubtsProvider* h) { return *taken && h->replyList().has_value(); }, false);
         },
         Kind::creates},

        // Live classes and their chat.
        {"user-live-courses",
         "/user-live-courses",
         true,
         std::nullopt,
         {},
         refusedWith("status must be Live, Upcoming or Completed."),
         [](Fixture&) {
             return listProbe<LiveClassesProvider>(
                 std::make_shared<LiveClassesProvider>(session()),
                 [](LiveClassesProvider* h, Attempt attempt) {
                     return h->getCourseDetailsTask(attempt == Attempt::refused ? "Someday" : "Live");
                 },
                 [](const LiveClassesProvider* h) { return h->liveClassList() && !h->liveClassList()->isEmpty(); });
         },
         Kind::read},
        {"get-all-chat",
         "/get-all-chat",
         true,
         std::nullopt,
         {},
         refusedWith("Live class not found."),
         [](Fixture& f) {
             // The chat says why it has no messages in its pane (chatError).
             auto timer = std::make_shared<TimerService>(std::chrono::hours(1));
             auto* h = new LiveChatProvider(session(), timer.get(), timer.get());
             Probe probe{.holder = timer};
             probe.call = [h, &f](Attempt attempt) {
                 return h->getAllChatTask(h->chatLoadForm(attempt == Attempt::refused ? 999999 : f.chatVideoId));
             };
             probe.hasData = [h] { return h->hasChat(); };
             probe.error = [h] { return h->chatError(); };
             return probe;
         }},
        {"send-comment",
         "/send-comment",
         false,
         SnackbarType::error,
         {},
         refusedWith("subject_id does not match this class."),
         [](Fixture& f) {
             auto timer = std::make_shared<TimerService>(std::chrono::hours(1));
             auto* h = new LiveChatProvider(session(), timer.get(), timer.get());
             auto taken = std::make_shared<bool>(false);
             Probe probe{.holder = timer};
             probe.call = [h, &f, taken](Attempt attempt) {
                 const qint64 subject = attempt == Attempt::refused ? f.chatSubjectId + 1000 : f.chatSubjectId;
                 return keepAnswer(taken,
                                   h->sendMessageTask(h->messageForm("Is this on the test?", f.chatVideoId, subject),
                                                      h->chatLoadForm(f.chatVideoId)));
             };
             // A message sent loads the chat again, with the progress dialog.
             probe.hasData = [h, taken] { return *taken && h->hasChat(); };
             return probe;
         },
         Kind::creates,
         1},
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
    // After this fault the network layer may send a read once more on a new
    // connection (a reset connection that had served an earlier request); a
    // request that creates something it never sends again.
    bool readMayGoAgain = false;
};

std::function<bool(Fixture&, const QString&)> inject(const char* mode, int count = 1)
{
    return [mode, count](Fixture& f, const QString& path) { return f.service().injectFault(path, mode, count); };
}

QList<Fault> faults()
{
    return {
        {"http-500", kWrong, Attempt::first, true, 0, inject("http-500")},
        {"connection refused", kOffline, Attempt::first, false, 0,
         [](Fixture& f, const QString&) {
             configure(f.closedBaseUrl, f.service().clientKey());
             return true;
         }},
        {"reply never comes", kWrong, Attempt::first, true, 0,
         [](Fixture& f, const QString& path) {
             configure(f.service(), 700);
             return f.service().injectFault(path, "delay", 1, 5000);
         }},
        // A reply that keeps coming, a byte every 50 ms, never stalls for the
        // receive time-out: the whole-reply deadline (connect plus receive
        // time-out) ends it.
        {"reply trickles", kWrong, Attempt::first, true, 0,
         [](Fixture& f, const QString& path) {
             configure(f.service().baseUrl(), f.service().clientKey(), 300, {"--connect-timeout", "1000"});
             return f.service().throttle(path, 20);
         }},
        {"not-json", kWrong, Attempt::first, true, 0, inject("not-json")},
        {"no-status", kWrong, Attempt::first, true, 0, inject("no-status")},
        {"bad-types", kWrong, Attempt::first, true, 0, inject("bad-types")},
        {"truncate", kWrong, Attempt::first, true, 0, inject("truncate")},
        // The service's own reply, its full length announced, hung up after 20 bytes.
        {"cut", kWrong, Attempt::first, true, 0,
         [](Fixture& f, const QString& path) { return f.service().cutAfter(path, 20); }},
        // Armed twice: a read sent again meets the fault again.
        {"drop", kOffline, Attempt::first, true, 0, inject("drop", 2), true},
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
        QVERIFY2(f.shared.isRunning(), qPrintable(f.shared.error()));
        Navigator::instance()->attach();
        QVERIFY(signIn(f.shared, kStudent, "student123"));
        f.student = *users()->currentUser();
        const QString token = f.student.token;

        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        f.closedBaseUrl = QStringLiteral("http://127.0.0.1:%1/backend/api/v1").arg(closed.serverPort());
        closed.close(); // nothing listens there any more: connections are refused
        f.copyPdf = m_root.filePath("answer-copy.pdf");
        QFile copy(f.copyPdf);
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write("%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n");
        copy.close();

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
            else
                f.youtubeAddress = video["video_url"].toString();
        }
        for (const char* status : {"Live", "Completed"}) {
            const QJsonValue first = data("/user-live-courses", {{"status", status}})[0];
            if (f.liveVideoId == 0 && first.isObject()) {
                f.liveVideoId = first["video_id"].toInteger();
                f.liveCode = first["video_url"].toString();
            }
            if (QByteArray(status) == "Live" && first.isObject()) {
                f.chatVideoId = first["video_id"].toInteger();
                f.chatSubjectId = first["subject_id"].toInteger();
            }
        }
        const QList<AllTestRes> completed = f.tests(f.student, "completed");
        const QList<AllTestRes> offline = f.tests(f.student, {});
        const auto id = [](const std::optional<AllTestRes>& test, bool offlineList = false) {
            return !test ? 0 : offlineList ? test->id.value_or(0) : test->examId.value_or(0);
        };
        f.writtenWithMarks = id(testNamed(completed, "Kinematics Written Test"));
        f.writtenWithoutMarks = id(testNamed(completed, "Optics Short Answer Test"));
        f.objectiveWithResult = id(testNamed(completed, "Mechanics Unit Test 1"));
        f.objectiveMissed = id(testNamed(completed, "Work and Energy Quiz"));
        for (const AllTestRes& test : offline) {
            const QJsonObject marks
                = f.post("/offline-tests-result",
                         {{"token", token}, {"offline_test_reuslt_id", QString::number(id(test, true))}});
            (marks.value("status").toBool() ? f.offlineWithMarks : f.offlineWithoutMarks) = id(test, true);
        }
        f.doubtSubjectId = data("/subjects", {})[0]["id"].toInteger();
        f.doubtId = data("/doubts-list", {{"type", "my"}})[0]["id"].toInteger();

        QVERIFY(!f.gridKind.isEmpty() && f.gridKind != "0");
        QVERIFY(f.courseId > 0 && f.subjectId > 0 && f.topicId > 0);
        QVERIFY(f.hostedVideoId > 0 && !f.youtubeAddress.isEmpty());
        QVERIFY(f.liveVideoId > 0 && !f.liveCode.isEmpty());
        QVERIFY(f.chatVideoId > 0 && f.chatSubjectId > 0);
        QVERIFY(f.writtenWithMarks > 0 && f.writtenWithoutMarks > 0);
        QVERIFY(f.objectiveWithResult > 0 && f.objectiveMissed > 0);
        QVERIFY(f.offlineWithMarks > 0 && f.offlineWithoutMarks > 0);
        QVERIFY(f.doubtSubjectId > 0 && f.doubtId > 0);
    }

    void init()
    {
        configure(f.shared);
        f.clearFaults();
        Navigator::instance()->dismissAll();
        takeMessages();
        users()->setUser(f.student);
    }
    void cleanup() { f.own.reset(); }

    void matrix_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("fault");
        for (const Operation& operation : operations()) {
            if (operation.refusal.text.isEmpty() == operation.refusal.whyNone.isEmpty())
                qFatal("%s: a refusal or why there is none", qPrintable(operation.name));
            if (!operation.heldBack.isEmpty()) {
                qWarning("%s: rows held back: %s", qPrintable(operation.name), qPrintable(operation.heldBack));
                continue;
            }
            for (const Fault& fault : faults()) {
                if (fault.attempt == Attempt::refused && operation.refusal.text.isEmpty())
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
        if (op.kind == Kind::oncePerTest) {
            f.own = std::make_unique<QorService>(kServiceArguments);
            QVERIFY2(f.own->isRunning(), qPrintable(f.own->error()));
            configure(f.service());
        }
        const QString expected = bad.message.isEmpty() ? op.refusal.text : bad.message;
        const Probe probe = op.make(f);
        m_holders.append(probe.holder);
        const int progressSteps = op.progress ? 1 : 0;
        const QList<Message> shown = op.bar ? QList<Message>{{expected, *op.bar}} : QList<Message>{};
        QSignalSpy dialogs(Navigator::instance(), &Navigator::dialogRequested);
        const auto opened = [&dialogs](const QString& kind) {
            return std::count_if(dialogs.cbegin(), dialogs.cend(),
                                 [&kind](const QList<QVariant>& dialog) { return dialog.at(1).toString() == kind; });
        };

        {
            MessageLog messages;
            ProgressWatch progress;
            QVERIFY(bad.arm(f, op.path));
            QVERIFY2(finish(probe.call(bad.attempt)), "the operation never finished");
            configure(f.service());
            if (probe.status)
                QCOMPARE(probe.status(), Status::loaded);
            QVERIFY(!probe.hasData());
            QCOMPARE(messages.take(), shown);
            if (probe.error)
                QCOMPARE(probe.error(), expected);
            QCOMPARE(progress.opens, progressSteps);
            QCOMPARE(progress.closes, progressSteps);
            QCOMPARE(Navigator::instance()->progressCount(), 0);
            // One request reached the service (none when nothing listens): a
            // failure is not sent again, but for the network layer's own second
            // try of a read on a new connection.
            const auto sent = [&] { return f.service().requests(op.path).size(); };
            if (!bad.reachesService)
                QCOMPARE(sent(), 0);
            else if (bad.readMayGoAgain && op.kind == Kind::read)
                QTRY_VERIFY2(sent() == 1 || sent() == 2, qPrintable(QString::number(sent())));
            else
                QTRY_COMPARE(sent(), 1);
        }
        // A failure opens no dialog but the session-out one, when the session ran out.
        QCOMPARE(dialogs.size(), bad.sessionDialogs);
        QCOMPARE(opened("SessionOutDialog"), bad.sessionDialogs);
        for (const QList<QVariant>& dialog : std::as_const(dialogs))
            Navigator::instance()->dialogClosed(dialog.at(0).toInt()); // as the window does
        QCOMPARE(Navigator::instance()->openDialogs(), 0);

        // The page's retry: the same operation once the fault is gone. (A page shows
        // its error text only while it has no data, so an old text may stay behind.)
        // What a success loads again, not awaited, has come back once the data is there.
        f.clearFaults();
        MessageLog messages;
        ProgressWatch progress;
        QVERIFY2(finish(probe.call(Attempt::again)), "the retry never finished");
        QTRY_VERIFY(probe.hasData());
        QTRY_COMPARE(Navigator::instance()->progressCount(), 0);
        if (probe.status)
            QCOMPARE(probe.status(), Status::loaded);
        QCOMPARE(messages.take(), op.onSuccess);
        QCOMPARE(progress.opens, progressSteps + op.reloads);
        QCOMPARE(progress.closes, progressSteps + op.reloads);
        QCOMPARE(f.service().requests(op.path).size(), 1);
        QCOMPARE(opened("SessionOutDialog"), bad.sessionDialogs);
        QCOMPARE(dialogs.size(), bad.sessionDialogs + (op.successDialog.isEmpty() ? 0 : 1));
        if (!op.successDialog.isEmpty())
            QCOMPARE(opened(op.successDialog), 1);
        for (const QList<QVariant>& dialog : std::as_const(dialogs))
            Navigator::instance()->dialogClosed(dialog.at(0).toInt());
    }
};

QTEST_MAIN(FaultMatrixTest)
#include "tst_faultmatrix.moc"

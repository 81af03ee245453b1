// The running objective test against the real service: the start sequence
// through the local store, the answer sheet (stored copies shown in the order
// the answers were given), the submission on the wire and only once at a time,
// the time-out submission that goes out again after a network failure, and
// the countdown on the service's clock.
#include "api/apiclient.h"
#include "authtesting.h"
#include "core/config.h"
#include "core/paths.h"
#include "exams/shownquestion.h"
#include "exams/testprovider.h"
#include "root/myapp.h"
#include "session/session.h"

#include <QAbstractItemModelTester>
#include <QCoroTask>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

using namespace authtesting;

namespace {

QStringList fieldsOf(const QJsonObject& request)
{
    QStringList out;
    for (const QJsonValue& f : request.value("fields").toArray())
        out << f["name"].toString() + "=" + f["value"].toString();
    return out;
}

// The dialogs the navigator was asked to open, by kind.
class Dialogs
{
public:
    Dialogs()
    {
        m_connection = QObject::connect(Navigator::instance(), &Navigator::dialogRequested,
                                        [this](int id, const QString& kind, const QVariantMap& properties) {
                                            kinds << kind;
                                            ids << id;
                                            messages << properties.value("message").toString();
                                        });
    }
    ~Dialogs() { QObject::disconnect(m_connection); }
    QStringList kinds;
    QList<int> ids;
    QStringList messages;

private:
    QMetaObject::Connection m_connection;
};

} // namespace

class ObjectiveTestTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QorService m_service{{"--seed", "demo", "--enable-faults"}};

    // The student's live objective test of that name, from the live list.
    std::optional<AllTestRes> liveTest(TestProvider& tests, const QString& name)
    {
        if (!wait(tests.getAllTestDataTask("live")) || !tests.testList())
            return std::nullopt;
        for (const AllTestRes& test : *tests.testList())
            if (test.examName == name && test.isObjective())
                return test;
        return std::nullopt;
    }

    void useTimeServer(const QString& server)
    {
        Config::instance()->load(
            {"--base-url", m_service.baseUrl(), "--client-key", m_service.clientKey(), "--time-server", server}, {},
            nullptr);
    }

    static bool selected(const QuestionSetElementRes& q, int option)
    {
        return option < q.options.size() && q.options.at(option).isSelected;
    }

private slots:
    void initTestCase()
    {
        paths::setRoot(m_root.path());
        QVERIFY2(m_service.isRunning(), qPrintable(m_service.error()));
        Navigator::instance()->attach();
        configure(m_service);
        QVERIFY(signIn(m_service, "9876543210", "student123"));
    }

    void init()
    {
        configure(m_service);
        useTimeServer(m_service.timeServer());
        clearFaults(m_service);
        takeMessages();
    }

    void startAnswerLeaveAndComeBack()
    {
        TestProvider tests(session());
        const auto test = liveTest(tests, "Mechanics Weekly Quiz");
        QVERIFY(test);
        QVERIFY(!test->questionSet.isEmpty());
        QStringList pushed;
        auto pushes = connect(Navigator::instance(), &Navigator::navigate,
                              [&](Navigator::Operation, const QString& screen, const QVariantMap&) {
                                  pushed << QFileInfo(QUrl(screen).path()).completeBaseName();
                              });
        QVERIFY(wait(tests.startObjectiveTestTask(*test)));
        disconnect(pushes);
        QCOMPARE(pushed, QStringList{"ObjectiveTestIndex"});
        QVERIFY(tests.hasLiveTest());
        QCOMPARE(tests.questionCount(), test->questionSet.size());
        QCOMPARE(tests.questions()->rowCount(), test->questionSet.size());

        // The page's question follows the holder; its option rows change in place.
        ShownQuestion shown;
        shown.setTests(&tests);
        QAbstractItemModelTester tester(shown.options(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(shown.options()->records(), test->questionSet[0].options);
        QSignalSpy resets(shown.options(), &QAbstractItemModel::modelReset);

        // Two quick choices: the page ends with the last one made.
        auto first = tests.markAnswerTask(0, 1);
        auto second = tests.markAnswerTask(0, 2);
        QVERIFY(wait(std::move(first)));
        QVERIFY(wait(std::move(second)));
        QuestionSetElementRes q0 = tests.liveObjectiveTest()->questionSet[0];
        QVERIFY(q0.isAnswered && q0.isViewed);
        QVERIFY(selected(q0, 2) && !selected(q0, 1));
        QCOMPARE(shown.options()->records(), q0.options);
        QCOMPARE(resets.size(), 0);
        shown.setIndex(1);
        QCOMPARE(shown.text(), tests.questions()->get(1).value("question").toString());

        // The review mark toggled twice in quick succession comes back unmarked;
        // once more marks it; "Clear" leaves the question viewed only.
        auto on = tests.markForReviewTask(1);
        auto off = tests.markForReviewTask(1);
        QVERIFY(wait(std::move(on)));
        QVERIFY(wait(std::move(off)));
        QVERIFY(!tests.liveObjectiveTest()->questionSet[1].isMarkReview);
        QVERIFY(wait(tests.markForReviewTask(1)));
        QVERIFY(wait(tests.markAnswerTask(1, 0)));
        QuestionSetElementRes q1 = tests.liveObjectiveTest()->questionSet[1];
        QVERIFY(q1.isMarkReview && q1.isAnswered);
        QVERIFY(wait(tests.markForReviewTask(3)));
        // The confirmation's lines follow every stored answer.
        auto count = [&](int row) { return tests.confirmation()->records().at(row).count; };
        QCOMPARE(tests.confirmation()->records().at(3).label, QStringLiteral("Ans & Marked for Review : "));
        QCOMPARE(count(0), 2); // attempted
        QCOMPARE(count(2), 1); // marked only: question 4
        QCOMPARE(count(3), 1); // answered and marked: question 2
        QVERIFY(wait(tests.clearQuestionTask(1)));
        QCOMPARE(count(0), 1);
        QCOMPARE(count(3), 0);
        q1 = tests.liveObjectiveTest()->questionSet[1];
        QVERIFY(!q1.isMarkReview && !q1.isAnswered && q1.isViewed);
        QCOMPARE(tests.questions()->get(1).value("isAnswered").toBool(), false);

        // Answers outside the test change nothing.
        QVERIFY(wait(tests.markAnswerTask(0, 99)));
        QVERIFY(wait(tests.markAnswerTask(99, 0)));

        // Starting the same test again shows what is on disk.
        QVERIFY(wait(tests.startObjectiveTestTask(*test)));
        q0 = tests.liveObjectiveTest()->questionSet[0];
        QVERIFY(selected(q0, 2) && q0.isAnswered);
        QVERIFY(tests.liveObjectiveTest()->questionSet[3].isMarkReview);
        tests.dispose();
    }

    void submissionGoesOutOnceAndOpensTheFinishDialog()
    {
        TestProvider tests(session());
        const auto test = liveTest(tests, "Mole Concept Quiz");
        QVERIFY(test);
        QVERIFY(wait(tests.startObjectiveTestTask(*test)));
        QVERIFY(wait(tests.markAnswerTask(0, 0)));
        QVERIFY(wait(tests.markAnswerTask(2, 3)));

        // The user's "Submit" while the time-out's submission is still on its way.
        m_service.injectFault("/objective-question-submit", "delay", 1, 1500);
        Dialogs dialogs;
        auto timeout = tests.submitObjectiveQuestionsTask();
        QVERIFY(tests.submitting());
        auto user = tests.submitObjectiveQuestionsTask();
        QVERIFY(wait(std::move(timeout)));
        QVERIFY(wait(std::move(user)));
        const QJsonArray sent = m_service.requests("/objective-question-submit", 10);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(dialogs.kinds, QStringList{"ObjectiveFinishDialog"});
        QCOMPARE(dialogs.messages, QStringList{"Your test has been submitted successfully."});
        QVERIFY(!tests.countdownRunning());

        const QStringList wire = fieldsOf(sent[0].toObject());
        const qint64 exam = *test->examId, course = test->courseId.value_or(0);
        QCOMPARE(wire.first(), "token=" + session()->token());
        QCOMPARE(wire[1], QStringLiteral("data_set[0][objective_test_id]=%1").arg(exam));
        QCOMPARE(wire.size(), 1 + 7 * test->questionSet.size());
        const auto& questions = tests.liveObjectiveTest()->questionSet;
        QCOMPARE(wire.mid(1, 7),
                 (QStringList{QStringLiteral("data_set[0][objective_test_id]=%1").arg(exam),
                              QStringLiteral("data_set[0][course_id]=%1").arg(course),
                              QStringLiteral("data_set[0][question_bank_id]=%1").arg(*questions[0].questionBankId),
                              QStringLiteral("data_set[0][question_bank_option_id]=%1")
                                  .arg(*questions[0].options[0].questionBankOptionId),
                              QStringLiteral("data_set[0][answer_id]=%1")
                                  .arg(questions[0].answerId ? QString::number(*questions[0].answerId) : QString()),
                              "data_set[0][negative_weightage]=1.0", "data_set[0][mark_per_question]=4.0"}));
        QCOMPARE(wire[1 + 7 + 3], "data_set[1][question_bank_option_id]="); // unanswered

        // Finish closes nothing when the page is gone, and reloads the live list
        // that now reports the test as submitted.
        Navigator::instance()->runDialogAction(dialogs.ids.first());
        QTRY_COMPARE(tests.status(), Status::loaded);
        QTRY_VERIFY(tests.testList().has_value());
        bool reported = false;
        for (const AllTestRes& t : *tests.testList())
            if (t.examId == exam)
                reported = t.alreadySubmitted == 1;
        QVERIFY(reported);
    }

    void timeOutSubmissionGoesOutAgainAfterANetworkFailure()
    {
        TestProvider tests(session());
        const auto test = liveTest(tests, "Electric Circuits Practice");
        QVERIFY(test);
        QVERIFY(wait(tests.startObjectiveTestTask(*test)));
        tests.setResubmitDelayMs(300);
        m_service.injectFault("/objective-question-submit", "drop", 1);
        Dialogs dialogs;
        QSignalSpy ended(tests.run(), &TestRun::timedOutSubmissionEnded);
        // A test whose end has passed is submitted on the first tick.
        tests.setTimeQueryTimeoutMs(200);
        QVERIFY(wait(tests.startTestTask(QDateTime::currentDateTimeUtc().addSecs(-30), {})));
        QTRY_VERIFY_WITH_TIMEOUT(tests.resubmitPending(), 5000);
        QCOMPARE(dialogs.kinds, QStringList());
        QCOMPARE(ended.size(), 0); // not an end: it goes out again
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.kinds, QStringList{"ObjectiveFinishDialog"}, 10000);
        QCOMPARE(m_service.requests("/objective-question-submit", 10).size(), 2);
        // Told once, when it was taken (the desktop's notice when in the background).
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended[0][0].toBool(), true);
        QCOMPARE(ended[0][1].toString(), QStringLiteral("Electric Circuits Practice"));
        const QList<Message> messages = takeMessages();
        QVERIFY(!messages.isEmpty());
        QCOMPARE(messages.first().second, SnackbarType::info);
    }

    // The countdown agrees with the service's clock an hour off the local one,
    // by network time and, with UDP silent, by the service's latest reply.
    void countdownOnTheServiceClock_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("udp");
        QTest::newRow("an hour ahead") << 3600 << true;
        QTest::newRow("an hour behind") << -3600 << true;
        QTest::newRow("ahead, UDP blocked") << 3600 << false;
    }

    void countdownOnTheServiceClock()
    {
        QFETCH(int, offset);
        QFETCH(bool, udp);
        QorService shifted({"--seed", "demo", "--clock-offset", QString::number(offset)});
        QVERIFY2(shifted.isRunning(), qPrintable(shifted.error()));
        // A port nobody answers on stands for a network that drops UDP.
        QUdpSocket silent;
        QVERIFY(silent.bind(QHostAddress::LocalHost, 0));
        const QString server = udp ? shifted.timeServer() : QStringLiteral("127.0.0.1:%1").arg(silent.localPort());
        Config::instance()->load(
            {"--base-url", shifted.baseUrl(), "--client-key", shifted.clientKey(), "--time-server", server}, {},
            nullptr);
        ApiClient::instance()->configureClient();
        QVERIFY(signIn(shifted, "9876543210", "student123"));
        TestProvider tests(session());
        QVERIFY(wait(tests.getAllTestDataTask("live"))); // its reply's Date is the service's clock
        tests.setTimeQueryTimeoutMs(300);

        // Ten minutes before the end on the service's clock.
        const QDateTime end = QDateTime::currentDateTimeUtc().addSecs(offset + 600);
        QVERIFY(wait(tests.startTestTask(end, {})));
        QVERIFY(tests.countdownRunning());
        const qint64 remaining = tests.remainingMicroseconds() / 1000000;
        QVERIFY2(qAbs(remaining - 600) <= 2, qPrintable(QString::number(remaining)));
        QVERIFY(tests.remainingText().startsWith(remaining >= 600 ? "0:10:0" : "0:09:5"));
        tests.dispose();
    }
};

QTEST_MAIN(ObjectiveTestTest)
#include "tst_objectivetest.moc"

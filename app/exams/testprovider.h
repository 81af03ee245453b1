#pragma once

#include "api/apiresponse.h"
#include "api/form.h"
#include "exams/alltestres.h"
#include "exams/countdown.h"
#include "exams/testmarksres.h"
#include "kit/holders.h"
#include "kit/providerbase.h"
#include "kit/recordmodel.h"
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <optional>

class Session;

// Tests of every kind: the lists, the marks, the answer-copy upload, and the
// running objective test with its countdown, its answer sheet on disk and its
// submission.
class TestProvider : public ErrorProviderBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // QML meets the root's holder (see kit/holders.h).
    static TestProvider* create(QQmlEngine*, QJSEngine*) { return holders::create<TestProvider>(); }

private:
    Q_PROPERTY(RecordModelBase* tests READ tests CONSTANT)
    Q_PROPERTY(bool hasTests READ hasTests NOTIFY changed)
    Q_PROPERTY(QVariantMap marks READ marksValues NOTIFY changed)
    Q_PROPERTY(PageState::Value marksState READ marksState NOTIFY changed)
    Q_PROPERTY(bool hasLiveTest READ hasLiveTest NOTIFY changed)
    Q_PROPERTY(QString liveTestName READ liveTestName NOTIFY changed)
    Q_PROPERTY(QString marksLine READ marksLine NOTIFY changed)
    Q_PROPERTY(RecordModelBase* questions READ questions CONSTANT)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY changed)
    // The countdown ticks on a signal of its own, so a tick redraws only the time.
    Q_PROPERTY(qint64 remainingMicroseconds READ remainingMicroseconds NOTIFY remainingChanged)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY remainingChanged)
    Q_PROPERTY(bool countdownRunning READ countdownRunning NOTIFY remainingChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
public:
    explicit TestProvider(Session* session, QObject* parent = nullptr);

    // Lists (one list shared by every list screen).
    QCoro::Task<> getAllTestDataTask(QString type);
    QCoro::Task<> getOfflineTestTask();
    Q_INVOKABLE void getAllTestData(const QString& type) { getAllTestDataTask(type); }
    Q_INVOKABLE void getOfflineTest() { getOfflineTestTask(); }
    RecordModel<AllTestRes>* tests() { return &m_testModel; }
    const std::optional<QList<AllTestRes>>& testList() const { return m_tests; }
    bool hasTests() const { return m_tests && !m_tests->isEmpty(); }
    // Which list the held tests are: "live", "upcoming", "completed" or
    // "offline"; empty before the first list came back.
    QString listKind() const { return m_listKind; }

    // Marks and the answer copy; the calling screens build the forms.
    QCoro::Task<> getTestMarksTask(Form form, bool offline);
    QCoro::Task<> uploadAnswerTask(Form form);
    const std::optional<TestMarksRes>& marks() const { return m_marks; }
    QVariantMap marksValues() const { return m_marks ? m_marks->toVariant() : QVariantMap(); }
    // The marks page: nothing while a request runs, then the marks or the failure.
    PageState::Value marksState() const;

    // The running objective test.
    void setLiveObjectiveTest(AllTestRes test);
    const std::optional<AllTestRes>& liveObjectiveTest() const { return m_live; }
    bool hasLiveTest() const { return m_live.has_value(); }
    QString liveTestName() const;
    QString marksLine() const;
    RecordModel<QuestionSetElementRes>* questions() { return &m_questionModel; }
    int questionCount() const { return m_live ? int(m_live->questionSet.size()) : 0; }
    // One question with its options (every role by name); empty out of range.
    Q_INVOKABLE QVariantMap questionAt(int index) const { return m_questionModel.get(index); }
    // What a key press on the test page does ("" for nothing).
    Q_INVOKABLE QString keyAction(int key) const;

    // Stores the test, reads it back, makes it the running test, opens the
    // test page and starts the countdown. QML passes a list row's `json`.
    QCoro::Task<> startObjectiveTestTask(AllTestRes test);
    Q_INVOKABLE void startObjectiveTest(const AllTestRes& test);

    // The countdown to `end` on the service's clock.
    QCoro::Task<> startTestTask(QDateTime end, QDateTime start);
    Q_INVOKABLE void startTest(const QDateTime& end, const QDateTime& start) { startTestTask(end, start); }
    QCoro::Task<> _startTimer();
    void _stopTimer();
    Q_INVOKABLE void dispose();
    qint64 remainingMicroseconds() const { return m_countdown.remainingUs(); }
    QString remainingText() const;
    bool countdownRunning() const { return m_countdown.running(); }

    // The answer sheet: each writes to the local store and shows the stored copy.
    QCoro::Task<> markAnswerTask(int question, int option);
    QCoro::Task<> markForReviewTask(int question);
    QCoro::Task<> markViewedTask(int question);
    QCoro::Task<> clearQuestionTask(int question);
    Q_INVOKABLE void markAnswer(int question, int option) { markAnswerTask(question, option); }
    Q_INVOKABLE void markForReview(int question) { markForReviewTask(question); }
    Q_INVOKABLE void markViewed(int question) { markViewedTask(question); }
    Q_INVOKABLE void clearQuestion(int question) { clearQuestionTask(question); }
    // The confirmation's five rows: [{label, count}].
    Q_INVOKABLE QVariantList confirmationCounts() const;
    Q_INVOKABLE bool hasRichContent(const QString& question) const;
    // The test page tells when it opens and closes, so that the finish dialog
    // closes it only when it is still there.
    Q_INVOKABLE void testPageOpened() { ++m_testPages; }
    Q_INVOKABLE void testPageClosed() { m_testPages = qMax(0, m_testPages - 1); }

    // One submission at a time: a second trigger waits for the first reply,
    // and is dropped when that one was taken.
    QCoro::Task<> submitObjectiveQuestionsTask();
    Q_INVOKABLE void submitObjectiveQuestions() { submitObjectiveQuestionsTask(); }
    void _finishDialog(const ApiResponse& response);
    bool submitting() const { return m_submitting; }

    // For tests: how long one network time exchange may take, and the pause
    // before a failed time-out submission goes out again.
    void setTimeQueryTimeoutMs(int ms) { m_timeTimeoutMs = ms; }
    void setResubmitDelayMs(int ms) { m_resubmitTimer.setInterval(ms); }
    bool resubmitPending() const { return m_resubmitTimer.isActive(); }

signals:
    void remainingChanged();
    // A submission came back (taken or not).
    void submissionFinished();

protected:
    bool hasContent() const override { return hasTests(); }

private:
    QCoro::Task<> loadList(Form form, QString path, QString kind);
    // Runs one answer operation and shows its stored copy, unless a later
    // operation on the same question was asked for meanwhile.
    template <class Op> QCoro::Task<> answer(int question, Op op);
    QCoro::Task<> sendSubmission(AllTestRes test, bool timedOut);
    void onRanOut();

    Session* m_session;
    std::optional<QList<AllTestRes>> m_tests;
    RecordModel<AllTestRes> m_testModel;
    QString m_listKind;
    std::optional<TestMarksRes> m_marks;

    std::optional<AllTestRes> m_live;
    RecordModel<QuestionSetElementRes> m_questionModel;
    quint64 m_liveGeneration = 0; // a new running test drops replies for the old one
    quint64 m_answerSequence = 0;
    QHash<int, quint64> m_latestAnswer; // question → the last operation asked for
    QHash<int, bool> m_pendingReview;   // question → review mark asked for, not yet shown
    int m_testPages = 0;                // test pages open

    Countdown m_countdown;
    QDateTime m_endTime;
    quint64 m_timerGeneration = 0;
    int m_timeTimeoutMs = 3000;

    bool m_submitting = false;
    QSet<qint64> m_takenExams;             // tests the service took in this run
    std::optional<AllTestRes> m_retryTest; // a time-out submission waiting to go out again
    QTimer m_resubmitTimer;
};

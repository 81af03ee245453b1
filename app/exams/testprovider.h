#pragma once

#include "api/apiresponse.h"
#include "api/form.h"
#include "exams/alltestres.h"
#include "exams/testmarksres.h"
#include "exams/testrun.h"
#include "kit/holders.h"
#include "kit/providerbase.h"
#include "kit/recordmodel.h"
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <optional>

class Session;

// Tests of every kind: the lists, the marks and the answer-copy upload, and,
// through its running test (TestRun), the objective test being taken with its
// countdown, its answer sheet on disk and its submission.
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
    // The marks page: nothing while a request runs, then the marks or the failure.
    Q_PROPERTY(PageState::Value marksState READ marksState NOTIFY changed)
    Q_PROPERTY(int marksTotal READ marksTotal NOTIFY changed)
    Q_PROPERTY(int marksObtained READ marksObtained NOTIFY changed)
    Q_PROPERTY(bool marksHaveRemark READ marksHaveRemark NOTIFY changed)
    Q_PROPERTY(QString marksRemark READ marksRemark NOTIFY changed)
    Q_PROPERTY(bool hasLiveTest READ hasLiveTest NOTIFY changed)
    Q_PROPERTY(QString liveTestName READ liveTestName NOTIFY changed)
    Q_PROPERTY(QString marksLine READ marksLine NOTIFY changed)
    Q_PROPERTY(RecordModelBase* questions READ questions CONSTANT)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY changed)
    // The confirmation's lines (label, count), kept up to date with the answers.
    Q_PROPERTY(RecordModelBase* confirmation READ confirmation CONSTANT)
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

    // The tests that pages were opened for, by list and by the id the page
    // was given: a page finds its test here even after the list it came from
    // was loaded again, or replaced by another list.
    void keepOpenedTest(const QString& kind, qint64 id, AllTestRes test);
    std::optional<AllTestRes> openedTest(const QString& kind, qint64 id) const;

    // Marks and the answer copy; the calling screens build the forms.
    QCoro::Task<> getTestMarksTask(Form form, bool offline);
    QCoro::Task<> uploadAnswerTask(Form form);
    const std::optional<TestMarksRes>& marks() const { return m_marks; }
    PageState::Value marksState() const;
    int marksTotal() const { return m_marks ? int(m_marks->totalMarks) : 0; }
    int marksObtained() const { return m_marks ? int(m_marks->passedMarks) : 0; }
    bool marksHaveRemark() const { return m_marks && m_marks->remark; }
    QString marksRemark() const;

    // The running objective test (see TestRun).
    TestRun* run() { return &m_run; }
    void setLiveObjectiveTest(AllTestRes test) { m_run.setLiveObjectiveTest(std::move(test)); }
    const std::optional<AllTestRes>& liveObjectiveTest() const { return m_run.liveObjectiveTest(); }
    bool hasLiveTest() const { return liveObjectiveTest().has_value(); }
    QString liveTestName() const;
    QString marksLine() const;
    RecordModel<QuestionSetElementRes>* questions() { return m_run.questions(); }
    int questionCount() const { return m_run.questionCount(); }
    RecordModel<ConfirmationLine>* confirmation() { return m_run.confirmation(); }
    // What a key press on the test page does ("" for nothing).
    Q_INVOKABLE QString keyAction(int key) const;

    // Stores the test, reads it back, makes it the running test, opens the
    // test page and starts the countdown. QML passes a list row's `test`.
    QCoro::Task<> startObjectiveTestTask(AllTestRes test) { return m_run.startObjectiveTest(std::move(test)); }
    Q_INVOKABLE void startObjectiveTest(const AllTestRes& test) { startObjectiveTestTask(test); }

    // The countdown to `end` on the service's clock.
    QCoro::Task<> startTestTask(QDateTime end, QDateTime start) { return m_run.startTest(end, start); }
    Q_INVOKABLE void startTest(const QDateTime& end, const QDateTime& start) { startTestTask(end, start); }
    QCoro::Task<> _startTimer() { return m_run._startTimer(); }
    void _stopTimer() { m_run._stopTimer(); }
    Q_INVOKABLE void dispose() { m_run.dispose(); }
    qint64 remainingMicroseconds() const { return m_run.remainingUs(); }
    QString remainingText() const;
    bool countdownRunning() const { return m_run.countdownRunning(); }

    // The answer sheet: each writes to the local store and shows the stored copy.
    QCoro::Task<> markAnswerTask(int question, int option) { return m_run.markAnswer(question, option); }
    QCoro::Task<> markForReviewTask(int question) { return m_run.markForReview(question); }
    QCoro::Task<> markViewedTask(int question) { return m_run.markViewed(question); }
    QCoro::Task<> clearQuestionTask(int question) { return m_run.clearQuestion(question); }
    Q_INVOKABLE void markAnswer(int question, int option) { markAnswerTask(question, option); }
    Q_INVOKABLE void markForReview(int question) { markForReviewTask(question); }
    Q_INVOKABLE void markViewed(int question) { markViewedTask(question); }
    Q_INVOKABLE void clearQuestion(int question) { clearQuestionTask(question); }
    Q_INVOKABLE bool hasRichContent(const QString& question) const;
    // The test page tells when it opens and closes, so that the finish dialog
    // closes it only when it is still there.
    Q_INVOKABLE void testPageOpened() { m_run.testPageOpened(); }
    Q_INVOKABLE void testPageClosed() { m_run.testPageClosed(); }

    // One submission at a time: a second trigger waits for the first reply,
    // and is dropped when that one was taken.
    QCoro::Task<> submitObjectiveQuestionsTask() { return m_run.submitObjectiveQuestions(); }
    Q_INVOKABLE void submitObjectiveQuestions() { submitObjectiveQuestionsTask(); }
    void _finishDialog(const ApiResponse& response) { m_run._finishDialog(response); }
    bool submitting() const { return m_run.submitting(); }

    // For tests: how long one network time exchange may take, and the pause
    // before a failed time-out submission goes out again.
    void setTimeQueryTimeoutMs(int ms) { m_run.setTimeQueryTimeoutMs(ms); }
    void setResubmitDelayMs(int ms) { m_run.setResubmitDelayMs(ms); }
    bool resubmitPending() const { return m_run.resubmitPending(); }

signals:
    void remainingChanged();
    // A submission came back (taken or not).
    void submissionFinished();

protected:
    bool hasContent() const override { return hasTests(); }

private:
    QCoro::Task<> loadList(Form form, QString path, QString kind);

    Session* m_session;
    std::optional<QList<AllTestRes>> m_tests;
    RecordModel<AllTestRes> m_testModel;
    QString m_listKind;
    QHash<QPair<QString, qint64>, AllTestRes> m_opened;
    std::optional<TestMarksRes> m_marks;
    TestRun m_run;
};

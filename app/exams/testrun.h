#pragma once

// The running objective test: the copy read back from the local store with its
// answer state, the countdown to its end on the service's clock, the answer
// sheet written through the store, and the submission with its finish dialog.
// TestProvider owns one and offers it under the names the screens know; the
// run tells its owner through signals when a submission keeps the holder busy,
// was refused, or wants the live list again.
#include "api/apiresponse.h"
#include "exams/alltestres.h"
#include "exams/countdown.h"
#include "exams/testsheet.h"
#include "kit/recordmodel.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <optional>

class Session;

// One line of the submission's confirmation: its label and its count.
struct ConfirmationLine
{
    QString label;
    int count = 0;

    static const record::Description<ConfirmationLine>& fields();
    friend bool operator==(const ConfirmationLine&, const ConfirmationLine&) = default;
};

class TestRun : public QObject
{
    Q_OBJECT
public:
    explicit TestRun(Session* session, QObject* parent = nullptr);

    void setLiveObjectiveTest(AllTestRes test);
    const std::optional<AllTestRes>& liveObjectiveTest() const { return m_live; }
    RecordModel<QuestionSetElementRes>* questions() { return &m_questionModel; }
    int questionCount() const { return m_live ? int(m_live->questionSet.size()) : 0; }
    // The confirmation's five lines, kept up to date with the answer sheet.
    RecordModel<ConfirmationLine>* confirmation() { return &m_confirmation; }

    // Stores the test, reads it back, makes it the running test, opens the
    // test page and starts the countdown.
    QCoro::Task<> startObjectiveTest(AllTestRes test);

    QCoro::Task<> startTest(QDateTime end, QDateTime start);
    QCoro::Task<> _startTimer();
    void _stopTimer();
    void dispose();
    qint64 remainingUs() const { return m_countdown.remainingUs(); }
    bool countdownRunning() const { return m_countdown.running(); }

    QCoro::Task<> markAnswer(int question, int option);
    QCoro::Task<> markForReview(int question);
    QCoro::Task<> markViewed(int question);
    QCoro::Task<> clearQuestion(int question);

    void testPageOpened() { ++m_testPages; }
    void testPageClosed() { m_testPages = qMax(0, m_testPages - 1); }

    QCoro::Task<> submitObjectiveQuestions();
    void _finishDialog(const ApiResponse& response);
    bool submitting() const { return m_submitting; }

    void setTimeQueryTimeoutMs(int ms) { m_timeTimeoutMs = ms; }
    void setResubmitDelayMs(int ms) { m_resubmitTimer.setInterval(ms); }
    bool resubmitPending() const { return m_resubmitTimer.isActive(); }

signals:
    void changed();
    void remainingChanged();
    // A submission is on its way; it ended (taken or not).
    void submissionStarted();
    void submissionFinished();
    // The service refused the submission with this message.
    void submissionRefused(const QString& message);
    // The finish dialog's "Finish": the live list is to be loaded again.
    void liveListWanted();
    // A submission the countdown sent ended for good: taken, or refused with
    // the service's message (not after a network failure: that is sent again).
    void timedOutSubmissionEnded(bool taken, const QString& testName, const QString& message);

private:
    // Runs one answer operation and shows its stored copy, unless a later
    // operation on the same question was asked for meanwhile.
    template <class Op> QCoro::Task<> answer(int question, Op op);
    QCoro::Task<> sendSubmission(AllTestRes test, bool timedOut);
    void onRanOut();
    void updateConfirmation();

    Session* m_session;
    std::optional<AllTestRes> m_live;
    RecordModel<QuestionSetElementRes> m_questionModel;
    RecordModel<ConfirmationLine> m_confirmation;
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

/*
 * Runs one objective test at a time: it reads the test back from the local store, counts down to
 * its end, records answers and sends the submission. m_live is the running copy from which the
 * confirmation counts are taken and submissions start. An answer goes to the store first and
 * reaches m_live and the question model only when the stored copy comes back. These steps are
 * coroutines that can resume late, so counters read before a wait tell whether the test, the
 * question or the timer has moved on. A timed-out submission that meets a network failure goes out
 * again through m_resubmitTimer.
 */
#include "exams/testrun.h"

#include "api/apiclient.h"
#include "core/config.h"
#include "core/logcategories.h"
#include "exams/databasehelperwindows.h"
#include "exams/serviceclock.h"
#include "kit/navigator.h"
#include "session/session.h"

#include <QCoroSignal>
#include <QPointer>

const record::Description<ConfirmationLine>& ConfirmationLine::fields()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const record::Description<ConfirmationLine> description{
        record::role<&ConfirmationLine::label>("label"),
        record::role<&ConfirmationLine::count>("count"),
    };
    return description;
}

TestRun::TestRun(Session* session, QObject* parent) : QObject(parent), m_session(session)
{
    connect(&m_countdown, &Countdown::ticked, this, &TestRun::remainingChanged);
    connect(&m_countdown, &Countdown::ranOut, this, &TestRun::onRanOut);
    // Fires once per start; sendSubmission starts it again after each further network failure.
    m_resubmitTimer.setSingleShot(true);
    m_resubmitTimer.setInterval(10000);
    connect(&m_resubmitTimer, &QTimer::timeout, this, [this] {
        if (m_retryTest)
            sendSubmission(*m_retryTest, true);
    });
    // Gives the confirmation its five lines, all 0, before there is a test.
    updateConfirmation();
}

void TestRun::setLiveObjectiveTest(AllTestRes test)
{
    // Raised so that answer operations still waiting for the previous test drop their results
    // instead of writing them into this one.
    ++m_liveGeneration;
    m_latestAnswer.clear();
    m_pendingReview.clear();
    // Must come before the move below, which empties the source.
    m_questionModel.setRecords(test.questionSet);
    m_live = std::move(test);
    updateConfirmation();
    emit changed();
}

void TestRun::updateConfirmation()
{
    const testsheet::Counts c = testsheet::counts(m_live ? m_live->questionSet : QList<QuestionSetElementRes>());
    m_confirmation.updateRecords({
        {QStringLiteral("Attempted : "), c.attempted},
        {QStringLiteral("Unattempted : "), c.unattempted},
        {QStringLiteral("Marked for Review : "), c.markedForReview},
        {QStringLiteral("Ans & Marked for Review : "), c.answeredAndMarked},
        {QStringLiteral("Not Visited : "), c.notVisited},
    });
}

QCoro::Task<> TestRun::startObjectiveTest(AllTestRes test)
{
    if (!test.examId)
        co_return;
    std::optional<AllTestRes> stored;
    try {
        // A test stored earlier keeps its answers: the store does not write it again.
        co_await DatabaseHelperWindows::instance().insertExamData(test);
        stored = co_await DatabaseHelperWindows::instance().getAllExamData(*test.examId);
    } catch (const DatabaseError& e) {
        qCWarning(lcExams) << "the test could not be stored:" << e.message();
        co_return;
    }
    if (!stored)
        co_return;
    // The running test is set before its page is pushed, so the page finds its questions. The
    // countdown comes last and is not awaited; a QCoro task runs on after its object is dropped.
    setLiveObjectiveTest(std::move(*stored));
    Navigator::instance()->push(QStringLiteral("ObjectiveTestIndex"));
    if (test.serverEndTime && test.serverStartTime)
        startTest(*test.serverEndTime, *test.serverStartTime);
    else
        qCWarning(lcExams) << "the test has no server times; its countdown does not run";
}

QCoro::Task<> TestRun::startTest(QDateTime end, QDateTime)
{
    m_endTime = end;
    emit changed();
    co_await _startTimer();
}

QCoro::Task<> TestRun::_startTimer()
{
    // One test at a time is counted down.
    m_countdown.stop();
    // _stopTimer, dispose and a second start each raise this number, so a clock reply that belongs
    // to an older start cannot begin a countdown.
    const quint64 generation = ++m_timerGeneration;
    qCInfo(lcExams) << "_startTime function called";
    const serviceclock::Reading now = co_await serviceclock::now(Config::instance()->timeServer(), m_timeTimeoutMs);
    if (generation != m_timerGeneration)
        co_return; // started again or stopped meanwhile
    qCInfo(lcExams).noquote() << "time"
                              << QDateTime::fromMSecsSinceEpoch(now.epochMs, Qt::UTC).toString(Qt::ISODateWithMs)
                              << "from" << serviceclock::sourceName(now.source);
    if (!m_endTime.isValid())
        co_return;
    // Milliseconds become microseconds: an end 60000 ms ahead gives 60000000. An end already past
    // gives a negative figure.
    m_countdown.start((m_endTime.toMSecsSinceEpoch() - now.epochMs) * 1000);
    emit remainingChanged();
}

void TestRun::_stopTimer()
{
    ++m_timerGeneration;
    m_countdown.stop();
    emit changed();
    emit remainingChanged();
}

// Stops the countdown and voids a pending clock query as _stopTimer does, but emits no signals.
void TestRun::dispose()
{
    ++m_timerGeneration;
    m_countdown.stop();
}

void TestRun::onRanOut()
{
    // The task gets its own copy of the test, so a change of m_live during the wait does not alter
    // what is sent.
    if (m_live)
        sendSubmission(*m_live, true);
}

// The shared path of the answer operations. op gets the store, the exam id and the question bank
// id, and its awaited result is the question as stored.
template <class Op> QCoro::Task<> TestRun::answer(int question, Op op)
{
    if (!m_live || !m_live->examId || question < 0 || question >= m_live->questionSet.size()
        || !m_live->questionSet[question].questionBankId)
        co_return;
    // Ids and counters are copied before the wait because m_live may be replaced during it. If two
    // presses on question 3 take sequences 7 and 8, the reply to 7 finds 8 in m_latestAnswer and
    // is dropped.
    const qint64 exam = *m_live->examId;
    const qint64 bank = *m_live->questionSet[question].questionBankId;
    const quint64 live = m_liveGeneration;
    const quint64 sequence = ++m_answerSequence;
    m_latestAnswer[question] = sequence;
    QuestionSetElementRes stored;
    try {
        stored = co_await op(DatabaseHelperWindows::instance(), exam, bank);
    } catch (const DatabaseError& e) {
        qCWarning(lcExams) << "answer not stored:" << e.message();
        // The failed mark is forgotten only while this is still the latest operation; a later one
        // may have set its own.
        if (live == m_liveGeneration && m_latestAnswer.value(question) == sequence)
            m_pendingReview.remove(question);
        co_return;
    }
    // The store runs operations in the order they were asked for; the page
    // shows the copy of the last one, never an earlier copy that came late.
    if (live != m_liveGeneration || m_latestAnswer.value(question) != sequence)
        co_return;
    m_pendingReview.remove(question);
    // Copied here first, then moved into the model, so both hold the same question when the counts
    // are taken from m_live.
    m_live->questionSet[question] = stored;
    m_questionModel.setRecord(question, std::move(stored));
    updateConfirmation();
    emit changed();
}

QCoro::Task<> TestRun::markAnswer(int question, int option)
{
    // Checked here as well as in answer, because the options are read before answer runs.
    if (!m_live || question < 0 || question >= m_live->questionSet.size())
        co_return;
    const QList<OptionRes>& options = m_live->questionSet[question].options;
    if (option < 0 || option >= options.size() || !options[option].questionBankOptionId)
        co_return;
    // Taken by value for the lambda, since options refers into m_live.
    const qint64 optionId = *options[option].questionBankOptionId;
    co_await answer(question, [optionId](DatabaseHelperWindows& db, qint64 exam, qint64 bank) {
        return db.markAnswer(exam, bank, optionId);
    });
}

QCoro::Task<> TestRun::markForReview(int question)
{
    if (!m_live || question < 0 || question >= m_live->questionSet.size())
        co_return;
    // Toggles what the student will see once earlier toggles are stored, so two
    // quick presses come back to where they started.
    const bool marked = m_pendingReview.value(question, m_live->questionSet[question].isMarkReview);
    // With the mark shown as false, a first press asks for true and leaves true pending; a second
    // press before the reply reads that true and asks for false.
    m_pendingReview[question] = !marked;
    co_await answer(question, [marked](DatabaseHelperWindows& db, qint64 exam, qint64 bank) {
        return db.markForReview(exam, bank, !marked);
    });
}

QCoro::Task<> TestRun::markViewed(int question)
{
    co_await answer(question,
                    [](DatabaseHelperWindows& db, qint64 exam, qint64 bank) { return db.markViewed(exam, bank); });
}

QCoro::Task<> TestRun::clearQuestion(int question)
{
    // A review press made before the store replies then starts from unmarked and asks for true.
    if (m_live && question >= 0 && question < m_live->questionSet.size())
        m_pendingReview[question] = false;
    co_await answer(question,
                    [](DatabaseHelperWindows& db, qint64 exam, qint64 bank) { return db.clearQuestion(exam, bank); });
}

// The student's own submission: a network failure shows its message and starts no retry.
QCoro::Task<> TestRun::submitObjectiveQuestions()
{
    if (m_live)
        co_await sendSubmission(*m_live, false);
}

QCoro::Task<> TestRun::sendSubmission(AllTestRes test, bool timedOut)
{
    const qint64 exam = test.examId.value_or(-1);
    // A loop, because another waiter may have begun sending before this one resumes.
    while (m_submitting) {
        co_await qCoro(this, &TestRun::submissionFinished);
        if (m_takenExams.contains(exam))
            co_return; // the one we waited for was taken
    }
    if (m_takenExams.contains(exam) && timedOut)
        co_return; // a retry after the student's own submission went through
    Form form;
    // Built before the busy flag is set, so a form that cannot be made returns with no signal sent
    // and nobody left waiting.
    try {
        form = testsheet::submissionForm(test, m_session->token());
    } catch (const std::exception& e) {
        qCWarning(lcExams) << "no submission:" << e.what();
        co_return;
    }
    // Keeps a waiting retry from firing while this submission is on its way.
    m_resubmitTimer.stop();
    m_submitting = true;
    emit submissionStarted();
    const ApiResponse response = co_await apiRequest(std::move(form), QStringLiteral("/objective-question-submit"));
    m_submitting = false;
    if (response.status) {
        // Recorded before submissionFinished is emitted, since waiting submissions look here when
        // they wake.
        m_takenExams.insert(exam);
        m_retryTest.reset();
        _stopTimer();
        _finishDialog(response);
        if (timedOut)
            emit timedOutSubmissionEnded(true, test.examName.value_or(QString()), response.messageText());
    } else if (timedOut && response.networkFailure) {
        // The answers are on disk; the service has not seen them yet.
        m_retryTest = std::move(test);
        // The delay in the message comes from the timer itself: 10000 ms reads as 10 seconds.
        m_resubmitTimer.start();
        Navigator::instance()->showErrorMessage(
            QStringLiteral("Your answers are saved. They will be sent again in %1 seconds.")
                .arg(m_resubmitTimer.interval() / 1000),
            2, SnackbarType::info);
    } else {
        emit submissionRefused(response.messageText());
        Navigator::instance()->showErrorMessage(response.messageText(), 1);
        if (timedOut)
            emit timedOutSubmissionEnded(false, test.examName.value_or(QString()), response.messageText());
    }
    // Comes last, with m_submitting already false, so those waiting see the final state. It pairs
    // with submissionStarted; the early returns above emit neither.
    emit submissionFinished();
}

void TestRun::_finishDialog(const ApiResponse& response)
{
    Navigator::instance()->openDialog(QStringLiteral("ObjectiveFinishDialog"),
                                      {{QStringLiteral("message"), response.messageText()}},
                                      [self = QPointer<TestRun>(this)] {
                                          // The dialog can outlive the run, and the guarded
                                          // pointer is then null.
                                          if (!self)
                                              return;
                                          // Only the test page is closed: the student may have left it.
                                          if (self->m_testPages > 0)
                                              Navigator::instance()->pop();
                                          emit self->liveListWanted();
                                      });
}

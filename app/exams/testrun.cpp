// TestProvider: the countdown, the answer sheet and the submission of the
// running objective test.
#include "exams/testprovider.h"

#include "api/apiclient.h"
#include "core/config.h"
#include "core/logcategories.h"
#include "exams/databasehelperwindows.h"
#include "exams/serviceclock.h"
#include "exams/testsheet.h"
#include "kit/navigator.h"
#include "session/session.h"

#include <QCoroSignal>
#include <QPointer>

QCoro::Task<> TestProvider::startTestTask(QDateTime end, QDateTime)
{
    m_endTime = end;
    emit changed();
    co_await _startTimer();
}

QCoro::Task<> TestProvider::_startTimer()
{
    // One test at a time is counted down.
    m_countdown.stop();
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
    m_countdown.start((m_endTime.toMSecsSinceEpoch() - now.epochMs) * 1000);
    emit remainingChanged();
}

void TestProvider::_stopTimer()
{
    ++m_timerGeneration;
    m_countdown.stop();
    emit changed();
    emit remainingChanged();
}

void TestProvider::dispose()
{
    ++m_timerGeneration;
    m_countdown.stop();
}

void TestProvider::onRanOut()
{
    if (m_live)
        sendSubmission(*m_live, true);
}

template <class Op> QCoro::Task<> TestProvider::answer(int question, Op op)
{
    if (!m_live || !m_live->examId || question < 0 || question >= m_live->questionSet.size()
        || !m_live->questionSet[question].questionBankId)
        co_return;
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
        if (live == m_liveGeneration && m_latestAnswer.value(question) == sequence)
            m_pendingReview.remove(question);
        co_return;
    }
    // The store runs operations in the order they were asked for; the page
    // shows the copy of the last one, never an earlier copy that came late.
    if (live != m_liveGeneration || m_latestAnswer.value(question) != sequence)
        co_return;
    m_pendingReview.remove(question);
    m_live->questionSet[question] = stored;
    m_questionModel.setRecord(question, std::move(stored));
    emit changed();
}

QCoro::Task<> TestProvider::markAnswerTask(int question, int option)
{
    if (!m_live || question < 0 || question >= m_live->questionSet.size())
        co_return;
    const QList<OptionRes>& options = m_live->questionSet[question].options;
    if (option < 0 || option >= options.size() || !options[option].questionBankOptionId)
        co_return;
    const qint64 optionId = *options[option].questionBankOptionId;
    co_await answer(question, [optionId](DatabaseHelperWindows& db, qint64 exam, qint64 bank) {
        return db.markAnswer(exam, bank, optionId);
    });
}

QCoro::Task<> TestProvider::markForReviewTask(int question)
{
    if (!m_live || question < 0 || question >= m_live->questionSet.size())
        co_return;
    // Toggles what the student will see once earlier toggles are stored, so two
    // quick presses come back to where they started.
    const bool marked = m_pendingReview.value(question, m_live->questionSet[question].isMarkReview);
    m_pendingReview[question] = !marked;
    co_await answer(question, [marked](DatabaseHelperWindows& db, qint64 exam, qint64 bank) {
        return db.markForReview(exam, bank, !marked);
    });
}

QCoro::Task<> TestProvider::markViewedTask(int question)
{
    co_await answer(question,
                    [](DatabaseHelperWindows& db, qint64 exam, qint64 bank) { return db.markViewed(exam, bank); });
}

QCoro::Task<> TestProvider::clearQuestionTask(int question)
{
    if (m_live && question >= 0 && question < m_live->questionSet.size())
        m_pendingReview[question] = false;
    co_await answer(question,
                    [](DatabaseHelperWindows& db, qint64 exam, qint64 bank) { return db.clearQuestion(exam, bank); });
}

QCoro::Task<> TestProvider::submitObjectiveQuestionsTask()
{
    if (m_live)
        co_await sendSubmission(*m_live, false);
}

QCoro::Task<> TestProvider::sendSubmission(AllTestRes test, bool timedOut)
{
    const qint64 exam = test.examId.value_or(-1);
    while (m_submitting) {
        co_await qCoro(this, &TestProvider::submissionFinished);
        if (m_takenExams.contains(exam))
            co_return; // the one we waited for was taken
    }
    if (m_takenExams.contains(exam) && timedOut)
        co_return; // a retry after the student's own submission went through
    Form form;
    try {
        form = testsheet::submissionForm(test, m_session->token());
    } catch (const std::exception& e) {
        qCWarning(lcExams) << "no submission:" << e.what();
        co_return;
    }
    m_resubmitTimer.stop();
    m_submitting = true;
    setStatus(Status::loading);
    const ApiResponse response = co_await apiRequest(std::move(form), QStringLiteral("/objective-question-submit"));
    m_submitting = false;
    if (response.status) {
        m_takenExams.insert(exam);
        m_retryTest.reset();
        _stopTimer();
        _finishDialog(response);
    } else if (timedOut && response.networkFailure) {
        // The answers are on disk; the service has not seen them yet.
        m_retryTest = std::move(test);
        m_resubmitTimer.start();
        Navigator::instance()->showErrorMessage(
            QStringLiteral("Your answers are saved. They will be sent again in %1 seconds.")
                .arg(m_resubmitTimer.interval() / 1000),
            2, SnackbarType::info);
    } else {
        setError(response.messageText());
        Navigator::instance()->showErrorMessage(response.messageText(), 1);
    }
    setStatus(Status::loaded);
    emit submissionFinished();
}

void TestProvider::_finishDialog(const ApiResponse& response)
{
    Navigator::instance()->openDialog(QStringLiteral("ObjectiveFinishDialog"),
                                      {{QStringLiteral("message"), response.messageText()}},
                                      [self = QPointer<TestProvider>(this)] {
                                          if (!self)
                                              return;
                                          // Only the test page is closed: the student may have left it.
                                          if (self->m_testPages > 0)
                                              Navigator::instance()->pop();
                                          self->getAllTestData(QStringLiteral("live"));
                                      });
}

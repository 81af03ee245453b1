#include "exams/testprovider.h"

#include "api/apiread.h"
#include "core/displaytext.h"
#include "core/jsonreader.h"
#include "core/logcategories.h"
#include "exams/databasehelperwindows.h"
#include "exams/testsheet.h"
#include "kit/navigator.h"
#include "session/session.h"

namespace {

const QString kSomethingWrong = QStringLiteral("Something went wrong.");

Form listForm(const QString& token, const QString& type)
{
    Form form{{QStringLiteral("token"), token}};
    if (!type.isNull())
        form.add(QStringLiteral("type"), type);
    return form;
}

} // namespace

TestProvider::TestProvider(Session* session, QObject* parent) : ErrorProviderBase(parent), m_session(session)
{
    connect(&m_countdown, &Countdown::ticked, this, &TestProvider::remainingChanged);
    connect(&m_countdown, &Countdown::ranOut, this, &TestProvider::onRanOut);
    m_resubmitTimer.setSingleShot(true);
    m_resubmitTimer.setInterval(10000);
    connect(&m_resubmitTimer, &QTimer::timeout, this, [this] {
        if (m_retryTest)
            sendSubmission(*m_retryTest, true);
    });
}

QCoro::Task<> TestProvider::loadList(Form form, QString path, QString kind)
{
    const quint64 generation = beginLoad();
    ApiRead<QList<AllTestRes>> read
        = co_await apiRead<QList<AllTestRes>>(std::move(form), std::move(path), &record::listFromJson<AllTestRes>);
    if (!isLatest(generation))
        co_return;
    const ApiResponse& response = read.response;
    bool failed = false;
    if (response.status) {
        m_tests = std::move(read.value);
        if (!m_tests) {
            setError(kSomethingWrong);
            failed = true;
        }
    } else {
        // A list that was refused is gone; the screens say why.
        m_tests.reset();
        setError(response.messageText());
        failed = true;
    }
    if (m_tests)
        m_testModel.setRecords(*m_tests);
    else
        m_testModel.clear();
    m_listKind = kind;
    endLoad(failed);
}

QCoro::Task<> TestProvider::getAllTestDataTask(QString type)
{
    co_await loadList(listForm(m_session->token(), type), QStringLiteral("/exam-list"), type);
}

QCoro::Task<> TestProvider::getOfflineTestTask()
{
    co_await loadList(listForm(m_session->token(), QString()), QStringLiteral("/offline-tests"),
                      QStringLiteral("offline"));
}

QCoro::Task<> TestProvider::getTestMarksTask(Form form, bool offline)
{
    setStatus(Status::loading);
    const ApiResponse response = co_await apiRequest(
        std::move(form), offline ? QStringLiteral("/offline-tests-result") : QStringLiteral("/exam-student-marks"));
    if (response.status) {
        try {
            if (!response.data.isObject())
                throw json::ParseError(QStringLiteral("expected an object"));
            m_marks = TestMarksRes::fromJson(response.data.toObject());
        } catch (const json::ParseError&) {
            m_marks.reset();
        }
    } else {
        m_marks.reset();
        setError(response.messageText());
        Navigator::instance()->showErrorMessage(response.messageText(), 1);
    }
    setStatus(Status::loaded);
}

PageState::Value TestProvider::marksState() const
{
    if (status() == Status::loading)
        return PageState::loading;
    return m_marks ? PageState::content : PageState::error;
}

QCoro::Task<> TestProvider::uploadAnswerTask(Form form)
{
    setStatus(Status::loading);
    const ApiResponse response = co_await apiRequest(std::move(form), QStringLiteral("/exam-save-copy"));
    if (response.status) {
        getAllTestData(QStringLiteral("live"));
        Navigator::instance()->showErrorMessage(response.messageText(), 1, SnackbarType::info);
    } else {
        setError(response.messageText());
        Navigator::instance()->showErrorMessage(response.messageText(), 1);
    }
    setStatus(Status::loaded);
}

void TestProvider::setLiveObjectiveTest(AllTestRes test)
{
    ++m_liveGeneration;
    m_latestAnswer.clear();
    m_pendingReview.clear();
    m_questionModel.setRecords(test.questionSet);
    m_live = std::move(test);
    emit changed();
}

QString TestProvider::liveTestName() const
{
    return m_live ? displaytext::shown(m_live->examName.value_or(QString())) : QString();
}

QString TestProvider::marksLine() const
{
    return m_live ? displaytext::shown(testsheet::marksLine(*m_live)) : QString();
}

QString TestProvider::remainingText() const
{
    return testsheet::remainingText(m_countdown.remainingUs());
}

QCoro::Task<> TestProvider::startObjectiveTestTask(AllTestRes test)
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
    setLiveObjectiveTest(std::move(*stored));
    Navigator::instance()->push(QStringLiteral("ObjectiveTestIndex"));
    if (test.serverEndTime && test.serverStartTime)
        startTest(*test.serverEndTime, *test.serverStartTime);
    else
        qCWarning(lcExams) << "the test has no server times; its countdown does not run";
}

void TestProvider::startObjectiveTest(const AllTestRes& test)
{
    startObjectiveTestTask(test);
}

QVariantList TestProvider::confirmationCounts() const
{
    const testsheet::Counts c = testsheet::counts(m_live ? m_live->questionSet : QList<QuestionSetElementRes>());
    auto row = [](const char* label, int count) {
        return QVariantMap{{QStringLiteral("label"), QString::fromUtf8(label)}, {QStringLiteral("count"), count}};
    };
    return {row("Attempted : ", c.attempted), row("Unattempted : ", c.unattempted),
            row("Marked for Review : ", c.markedForReview), row("Ans & Marked for Review : ", c.answeredAndMarked),
            row("Not Visited : ", c.notVisited)};
}

QString TestProvider::keyAction(int key) const
{
    return testsheet::keyAction(key);
}

bool TestProvider::hasRichContent(const QString& question) const
{
    const bool rich = testsheet::hasRichContent(question);
    qCDebug(lcExams) << rich;
    return rich;
}

/*
 * Holds the test lists, the marks and the running test that pages share, under one load status.
 * List requests go through loadList(), which lets only the latest reply fill m_tests and the row
 * model. Marks and uploads are requests of their own that set the same status. What concerns the
 * running test is passed to m_run, whose signals the constructor turns into this object's own
 * signals, status changes and a reload of the live list.
 */
#include "exams/testprovider.h"

#include "api/apiread.h"
#include "core/displaytext.h"
#include "core/jsonreader.h"
#include "core/logcategories.h"
#include "exams/testsheet.h"
#include "kit/navigator.h"
#include "session/session.h"

namespace {

const QString kSomethingWrong = QStringLiteral("Something went wrong.");

Form listForm(const QString& token, const QString& type)
{
    // Only a null type is left out, as for offline tests; an empty but non-null one would still be
    // sent.
    Form form{{QStringLiteral("token"), token}};
    if (!type.isNull())
        form.add(QStringLiteral("type"), type);
    return form;
}

} // namespace

TestProvider::TestProvider(Session* session, QObject* parent)
    : ErrorProviderBase(parent), m_session(session), m_run(session)
{
    connect(&m_run, &TestRun::changed, this, &TestProvider::changed);
    connect(&m_run, &TestRun::remainingChanged, this, &TestProvider::remainingChanged);
    // A submission keeps the holder busy; a refused one leaves its message.
    connect(&m_run, &TestRun::submissionStarted, this, [this] { setStatus(Status::loading); });
    connect(&m_run, &TestRun::submissionRefused, this, [this](const QString& message) { setError(message); });
    connect(&m_run, &TestRun::submissionFinished, this, [this] {
        setStatus(Status::loaded);
        emit submissionFinished();
    });
    connect(&m_run, &TestRun::liveListWanted, this, [this] { getAllTestData(QStringLiteral("live")); });
}

QCoro::Task<> TestProvider::loadList(Form form, QString path, QString kind)
{
    const quint64 generation = beginLoad();
    ApiRead<QList<AllTestRes>> read
        = co_await apiRead<QList<AllTestRes>>(std::move(form), std::move(path), &record::listFromJson<AllTestRes>);
    // A newer load may have begun during the wait. A late reply stops here, so it cannot overwrite
    // the newer list or its kind.
    if (!isLatest(generation))
        co_return;
    const ApiResponse& response = read.response;
    bool failed = false;
    if (response.status) {
        m_tests = std::move(read.value);
        // An accepted reply can still come without a list, and that counts as a failure: m_tests
        // stays empty and the model is cleared below.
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
    // The kind first: what follows the model's reset reads it.
    m_listKind = kind;
    if (m_tests)
        m_testModel.setRecords(*m_tests);
    else
        m_testModel.clear();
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
            // Data that is not an object joins the parse failures: the old marks are dropped and
            // marksState() gives the error state.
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
    // Asked first because earlier marks stay in m_marks while a new request runs and would
    // otherwise show as its content.
    if (status() == Status::loading)
        return PageState::loading;
    return m_marks ? PageState::content : PageState::error;
}

QCoro::Task<> TestProvider::uploadAnswerTask(Form form)
{
    setStatus(Status::loading);
    const ApiResponse response = co_await apiRequest(std::move(form), QStringLiteral("/exam-save-copy"));
    if (response.status) {
        // The reload is started but not awaited, so the message below does not wait for the new
        // list.
        getAllTestData(QStringLiteral("live"));
        Navigator::instance()->showErrorMessage(response.messageText(), 1, SnackbarType::info);
    } else {
        setError(response.messageText());
        Navigator::instance()->showErrorMessage(response.messageText(), 1);
    }
    setStatus(Status::loaded);
}

void TestProvider::keepOpenedTest(const QString& kind, qint64 id, AllTestRes test)
{
    // The kind is part of the key, so the same id in two lists names two tests; keeping one again
    // replaces the earlier copy.
    m_opened.insert({kind, id}, std::move(test));
}

std::optional<AllTestRes> TestProvider::openedTest(const QString& kind, qint64 id) const
{
    const auto kept = m_opened.constFind({kind, id});
    // The caller gets a copy, which stays valid when the hash changes later.
    if (kept != m_opened.constEnd())
        return *kept;
    return std::nullopt;
}

QString TestProvider::marksRemark() const
{
    return m_marks && m_marks->remark ? displaytext::shown(*m_marks->remark) : QString();
}

QString TestProvider::liveTestName() const
{
    return hasLiveTest() ? displaytext::shown(liveObjectiveTest()->examName.value_or(QString())) : QString();
}

QString TestProvider::marksLine() const
{
    return hasLiveTest() ? displaytext::shown(testsheet::marksLine(*liveObjectiveTest())) : QString();
}

QString TestProvider::remainingText() const
{
    return testsheet::remainingText(m_run.remainingUs());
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

#include "exams/objectiveresultprovider.h"

#include "api/apiclient.h"
#include "core/jsonreader.h"
#include "exams/resultsheet.h"
#include "session/session.h"

namespace {

Form resultForm(qint64 examId, const QString& token)
{
    return Form{{QStringLiteral("objective_test_id"), examId}, {QStringLiteral("token"), token}};
}

} // namespace

ObjectiveResultProvider::ObjectiveResultProvider(Session* session, QObject* parent)
    : ErrorProviderBase(parent), m_session(session)
{}

QCoro::Task<> ObjectiveResultProvider::getResultDataTask(qint64 examId)
{
    const quint64 generation = beginLoad();
    const ApiResponse response
        = co_await apiRequest(resultForm(examId, m_session->token()), QStringLiteral("/objective-question-result"));
    if (!isLatest(generation))
        co_return;
    bool failed = false;
    if (response.status) {
        try {
            if (!response.data.isObject())
                throw json::ParseError(QStringLiteral("expected an object"));
            m_result = ObjectiveResultRes::fromJson(response.data.toObject());
        } catch (const json::ParseError&) {
            m_result.reset();
            failed = true;
        }
    } else {
        m_result.reset();
        setError(response.messageText());
        failed = true;
    }
    endLoad(failed);
}

QVariantMap ObjectiveResultProvider::texts() const
{
    return m_result ? resultsheet::resultTexts(*m_result) : QVariantMap();
}

QVariantList ObjectiveResultProvider::leaderboardRows() const
{
    return m_result ? resultsheet::leaderboardRows(*m_result) : QVariantList();
}

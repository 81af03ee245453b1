/*
 * Loads the result of one objective test and keeps it together with the rows of its leaderboard.
 * getResultDataTask() sends the exam id and the session's token, readResult() turns the reply into
 * both parts, and only the latest load may change what is held.
 */
#include "exams/objectiveresultprovider.h"

#include "api/apiread.h"
#include "core/jsonreader.h"
#include "session/session.h"

namespace {

Form resultForm(qint64 examId, const QString& token)
{
    return Form{{QStringLiteral("objective_test_id"), examId}, {QStringLiteral("token"), token}};
}

// The result and the leaderboard's rows, read where the reply is read.
struct ReadResult
{
    ObjectiveResultRes result;
    QList<resultsheet::LeaderboardRow> rows;
};

ReadResult readResult(const QJsonValue& data)
{
    if (!data.isObject())
        throw json::ParseError(QStringLiteral("expected an object"));
    ReadResult read{ObjectiveResultRes::fromJson(data.toObject()), {}};
    read.rows = resultsheet::leaderboardRows(read.result);
    return read;
}

} // namespace

ObjectiveResultProvider::ObjectiveResultProvider(Session* session, QObject* parent)
    : ErrorProviderBase(parent), m_session(session)
{}

QCoro::Task<> ObjectiveResultProvider::getResultDataTask(qint64 examId)
{
    const quint64 generation = beginLoad();
    ApiRead<ReadResult> read = co_await apiRead<ReadResult>(resultForm(examId, m_session->token()),
                                                            QStringLiteral("/objective-question-result"), &readResult);
    // Another load may have begun during the co_await. This reply is then dropped without
    // endLoad(), which is left to the newer load.
    if (!isLatest(generation))
        co_return;
    if (read.value) {
        m_result = std::move(read.value->result);
        m_leaderboard.setRecords(std::move(read.value->rows));
    } else {
        // A failed load also drops the earlier result, so one test's numbers never stand in for
        // another's. The message is taken over only when the response's status is false; endLoad()
        // learns of the failure either way.
        m_result.reset();
        m_leaderboard.clear();
        if (!read.response.status)
            setError(read.response.messageText());
    }
    endLoad(!read.value);
}

ResultTexts ObjectiveResultProvider::texts() const
{
    return m_result ? resultsheet::resultTexts(*m_result).shown() : ResultTexts();
}

#pragma once

#include "exams/objectiveresultres.h"
#include "kit/providerbase.h"

#include <QCoroTask>
#include <optional>

class Session;

// The result of an objective test.
class ObjectiveResultProvider : public ErrorProviderBase
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap result READ resultValues NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    // What the result page shows (see resultsheet).
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY changed)
    Q_PROPERTY(QVariantList leaderboardRows READ leaderboardRows NOTIFY changed)
public:
    explicit ObjectiveResultProvider(Session* session, QObject* parent = nullptr);

    QCoro::Task<> getResultDataTask(qint64 examId);
    Q_INVOKABLE void getResultData(qint64 examId) { getResultDataTask(examId); }

    const std::optional<ObjectiveResultRes>& result() const { return m_result; }
    QVariantMap resultValues() const { return m_result ? m_result->toVariant() : QVariantMap(); }
    bool hasResult() const { return m_result.has_value(); }
    QVariantMap texts() const;
    QVariantList leaderboardRows() const;

protected:
    bool hasContent() const override { return hasResult(); }

private:
    Session* m_session; // the token of every request
    std::optional<ObjectiveResultRes> m_result;
};

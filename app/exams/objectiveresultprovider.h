#pragma once

#include "exams/objectiveresultres.h"
#include "exams/resultsheet.h"
#include "kit/holders.h"
#include "kit/providerbase.h"
#include "kit/recordmodel.h"
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <optional>

class Session;

// The result of an objective test. The leaderboard is a list model: a test
// taken by tens of thousands shows only the rows in view.
class ObjectiveResultProvider : public ErrorProviderBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // QML meets the root's holder (see kit/holders.h).
    static ObjectiveResultProvider* create(QQmlEngine*, QJSEngine*)
    {
        return holders::create<ObjectiveResultProvider>();
    }

private:
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    // What the result page shows (see resultsheet).
    Q_PROPERTY(ResultTexts texts READ texts NOTIFY changed)
    Q_PROPERTY(RecordModelBase* leaderboard READ leaderboard CONSTANT)
public:
    explicit ObjectiveResultProvider(Session* session, QObject* parent = nullptr);

    QCoro::Task<> getResultDataTask(qint64 examId);
    Q_INVOKABLE void getResultData(qint64 examId) { getResultDataTask(examId); }

    const std::optional<ObjectiveResultRes>& result() const { return m_result; }
    bool hasResult() const { return m_result.has_value(); }
    ResultTexts texts() const;
    RecordModel<resultsheet::LeaderboardRow>* leaderboard() { return &m_leaderboard; }

protected:
    bool hasContent() const override { return hasResult(); }

private:
    Session* m_session; // the token of every request
    std::optional<ObjectiveResultRes> m_result;
    RecordModel<resultsheet::LeaderboardRow> m_leaderboard;
};

/*
 * Holds the topics of a subject for QML as a singleton: a list model for the rows and a flag for
 * whether there are any. QML starts a request with getTopics(), while C++ callers can await the
 * same request through getTopicsTask().
 */
#pragma once

#include "courses/subtopicres.h"
#include "kit/holders.h"
#include "kit/providerbase.h"
#include "kit/recordmodel.h"
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <optional>

class Session;

// The topics of a subject.
class TopicsProvider : public ErrorProviderBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // QML meets the root's holder (see kit/holders.h).
    static TopicsProvider* create(QQmlEngine*, QJSEngine*) { return holders::create<TopicsProvider>(); }

private:
    // CONSTANT fits because the pointer leads to a member that lives as long as the provider; the
    // rows change inside the model.
    Q_PROPERTY(RecordModelBase* topics READ topics CONSTANT)
    Q_PROPERTY(bool hasTopics READ hasTopics NOTIFY changed)
public:
    explicit TopicsProvider(Session* session, QObject* parent = nullptr);

    QCoro::Task<> getTopicsTask(qint64 courseId, qint64 subjectId);
    Q_INVOKABLE void getTopics(qint64 courseId, qint64 subjectId) { getTopicsTask(courseId, subjectId); }

    const std::optional<QList<SubTopicRes>>& topicList() const { return m_topics; }
    RecordModel<SubTopicRes>* topics() { return &m_model; }
    // False both before a list is set and for an empty list; topicList() tells the two apart.
    bool hasTopics() const { return m_topics && !m_topics->isEmpty(); }

protected:
    bool hasContent() const override { return hasTopics(); }

private:
    Session* m_session; // the token of every request
    std::optional<QList<SubTopicRes>> m_topics;
    RecordModel<SubTopicRes> m_model;
};

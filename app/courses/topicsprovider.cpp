/*
 * Loads the topics of one subject through the shared list load, which fills the provider's list
 * and row model and sets its status.
 */
#include "courses/topicsprovider.h"

#include "kit/listload.h"
#include "session/session.h"

namespace {

Form topicsForm(qint64 courseId, qint64 subjectId, const QString& token)
{
    return Form{{QStringLiteral("course_id"), courseId},
                {QStringLiteral("subject_id"), subjectId},
                {QStringLiteral("token"), token}};
}

} // namespace

TopicsProvider::TopicsProvider(Session* session, QObject* parent) : ErrorProviderBase(parent), m_session(session)
{}

QCoro::Task<> TopicsProvider::getTopicsTask(qint64 courseId, qint64 subjectId)
{
    // The previous topics are not emptied first, so they stay in the model until the reply
    // arrives.
    co_await listload::run(this, &m_topics, &m_model, topicsForm(courseId, subjectId, m_session->token()),
                           QStringLiteral("/subject-topic"), &subTopicResFromJson, false);
}

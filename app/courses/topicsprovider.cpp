#include "courses/topicsprovider.h"

#include "courses/listload.h"
#include "session/session.h"

namespace {

Form topicsForm(qint64 courseId, qint64 subjectId)
{
    return Form{{QStringLiteral("course_id"), courseId},
                {QStringLiteral("subject_id"), subjectId},
                {QStringLiteral("token"), session::token()}};
}

} // namespace

TopicsProvider::TopicsProvider(QObject* parent) : ErrorProviderBase(parent)
{}

QCoro::Task<> TopicsProvider::getTopicsTask(qint64 courseId, qint64 subjectId)
{
    co_await listload::run(this, &m_topics, &m_model, topicsForm(courseId, subjectId), QStringLiteral("/subject-topic"),
                           &subTopicResFromJson, false);
}

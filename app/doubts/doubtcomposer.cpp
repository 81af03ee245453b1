/*
 * Keeps the state of the ask form and the reply composer and hands it to the doubtsheet functions,
 * which judge it and build the forms to send. Both forms share one set of attachments, while the
 * comment and the reply text are separate. A change here or in the attachments is announced
 * through the single changed signal.
 */
#include "doubts/doubtcomposer.h"

#include "doubts/doubtsheet.h"

namespace {

// A missing or non-numeric "id" gives none instead of 0: the text "12" gives 12, while "abc" gives
// none.
std::optional<qint64> idOf(const QVariantMap& item)
{
    bool ok = false;
    const qint64 id = item.value(QStringLiteral("id")).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace

DoubtComposer::DoubtComposer(QObject* parent) : QObject(parent)
{
    connect(&m_attachments, &DoubtAttachments::changed, this, &DoubtComposer::changed);
}

void DoubtComposer::onChangeSubject(const QVariantMap& item)
{
    // An item that has entries but no usable id also leaves the subject unset, and doubtProblem
    // then reports it as not chosen.
    m_subjectId = item.isEmpty() ? std::nullopt : idOf(item);
    m_subjectName
        = item.isEmpty() ? std::nullopt : std::optional<QString>(item.value(QStringLiteral("name")).toString());
    // The topic was picked under the former subject, so it goes on every call, even when the same
    // subject is chosen again.
    m_topicId.reset();
    m_topicName.reset();
    emit changed();
}

void DoubtComposer::onChangeTopic(const QVariantMap& item)
{
    m_topicId = idOf(item);
    m_topicName = item.value(QStringLiteral("name")).toString();
    emit changed();
}

void DoubtComposer::setCommentText(const QString& text)
{
    m_commentText = text;
    emit changed();
}

void DoubtComposer::setReplyText(const QString& text)
{
    m_replyText = text;
    emit changed();
}

QString DoubtComposer::doubtProblem() const
{
    return doubtsheet::doubtProblem(m_subjectId.has_value(), m_commentText, m_attachments.any());
}

QString DoubtComposer::replyProblem() const
{
    return doubtsheet::replyProblem(m_replyText, m_attachments.any());
}

Form DoubtComposer::doubtForm(const QString& token) const
{
    // Without a subject the form would carry id 0, so doubtProblem has to be empty before this is
    // used.
    return doubtsheet::doubtForm(token, m_commentText, m_subjectId.value_or(0), m_topicId, m_attachments.files());
}

Form DoubtComposer::replyForm(const QString& token, qint64 doubtId) const
{
    return doubtsheet::replyForm(token, m_replyText, doubtId, m_attachments.files());
}

void DoubtComposer::clear()
{
    m_subjectId.reset();
    m_subjectName.reset();
    m_topicId.reset();
    m_topicName.reset();
    m_commentText.clear();
    // This emits changed through the connection made in the constructor, so listeners hear twice;
    // the other fields are reset first and are already empty the first time.
    m_attachments.clear();
    emit changed();
}

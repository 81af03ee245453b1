#pragma once

#include "api/form.h"
#include "doubts/doubtattachments.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

// What the ask form and the reply composer are editing: the chosen subject
// and topic, the comment, the reply, the attachments, and the checks made
// before either is sent, with their messages.
class DoubtComposer : public QObject
{
    Q_OBJECT
public:
    explicit DoubtComposer(QObject* parent = nullptr);

    // A subject or topic as the selection sheet hands it over ("id", "name");
    // an empty one is no subject, which also clears the topic.
    void onChangeSubject(const QVariantMap& item);
    void onChangeTopic(const QVariantMap& item);
    std::optional<qint64> subjectId() const { return m_subjectId; }
    QString subjectName() const { return m_subjectName.value_or(QString()); }

    QString commentText() const { return m_commentText; }
    void setCommentText(const QString& text);
    QString replyText() const { return m_replyText; }
    void setReplyText(const QString& text);

    DoubtAttachments* attachments() { return &m_attachments; }
    const DoubtAttachments* attachments() const { return &m_attachments; }

    // What keeps the doubt or the reply from being sent, or empty.
    QString doubtProblem() const;
    QString replyProblem() const;
    // The forms as they are sent (after "token"; see doubtsheet).
    Form doubtForm(const QString& token) const;
    Form replyForm(const QString& token, qint64 doubtId) const;

    // The ask form starts again: no subject, topic, comment or attachment.
    // The reply's text is the composer's own and stays.
    void clear();

signals:
    void changed();

private:
    std::optional<qint64> m_subjectId;
    std::optional<QString> m_subjectName;
    std::optional<qint64> m_topicId;
    std::optional<QString> m_topicName;
    QString m_commentText;
    QString m_replyText;
    DoubtAttachments m_attachments;
};

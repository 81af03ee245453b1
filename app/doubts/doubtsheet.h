#pragma once

// The rules of the doubt forms and lists, as pure functions: which doubts a
// student sees, what a form sends, what an attachment is called.
#include "api/form.h"
#include "core/enums.h"
#include "doubts/doubtlistres.h"

#include <QVariant>

#include <optional>

namespace doubtsheet {

// The file's own name, by the platform's rule (on Windows after the last "/"
// or "\"): a path never sends or shows the user's folder names.
QString attachmentName(const QString& path);

// The student's list: the doubts whose progress is the filter's (1 resolved,
// anything else unresolved), newest first (the service lists oldest first).
// None when a doubt has no progress at all: the list cannot be sorted out.
std::optional<QList<DoubltListRes>> studentDoubts(const QList<DoubltListRes>& all, int filter);

// What is wrong with a doubt before it is sent, or empty: first the subject,
// then the content (a comment of spaces only is content).
QString doubtProblem(bool subjectChosen, const QString& comment, bool hasAttachment);
// What is wrong with a reply before it is sent, or empty (spaces only pass,
// and go out as an empty message).
QString replyProblem(const QString& message, bool hasAttachment);

// Whether an opening of a doubt's conversation may reply: never a student's,
// never on a resolved doubt (progress 1, of the "progress" argument, which may
// be none).
bool mayReply(AppRole::Value role, const QVariant& progress);

struct Attachments
{
    QString image; // local paths, empty when not set
    QString audio;
    QString pdf;
    bool any() const { return !image.isEmpty() || !audio.isEmpty() || !pdf.isEmpty(); }
};

// "/add-doubt": the comment as typed; no topic sends an empty text.
Form doubtForm(const QString& token, const QString& comment, qint64 subjectId, std::optional<qint64> topicId,
               const Attachments& files);
// "/add-doubt-reply": the message without surrounding white space.
Form replyForm(const QString& token, const QString& message, qint64 doubtId, const Attachments& files);

} // namespace doubtsheet

#include "doubts/doubtsheet.h"

#include <QFileInfo>

namespace doubtsheet {
namespace {

// A set attachment goes out as a file part under its own name; an unset one
// as an empty text.
QVariant attachment(const QString& path)
{
    return path.isEmpty() ? QVariant(QString()) : Form::file(path);
}

void addAttachments(Form& form, const Attachments& files)
{
    form.add(QStringLiteral("doubt_image"), attachment(files.image));
    form.add(QStringLiteral("doubt_audio"), attachment(files.audio));
    form.add(QStringLiteral("doubt_pdf"), attachment(files.pdf));
    form.add(QStringLiteral("doubt_video"), QString());
}

} // namespace

QString attachmentName(const QString& path)
{
    // The platform's own rule, as the multipart body names the file part: on
    // Windows both separators end a folder, elsewhere a back-slash may be part of a name.
    return QFileInfo(path).fileName();
}

std::optional<QList<DoubltListRes>> studentDoubts(const QList<DoubltListRes>& all, int filter)
{
    const qint64 wanted = filter == 1 ? 1 : 0;
    QList<DoubltListRes> kept;
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        if (!it->progress)
            return std::nullopt;
        if (*it->progress == wanted)
            kept.append(*it);
    }
    return kept;
}

QString doubtProblem(bool subjectChosen, const QString& comment, bool hasAttachment)
{
    if (!subjectChosen)
        return QStringLiteral("please select subject");
    if (comment.isEmpty() && !hasAttachment)
        return QStringLiteral("Please select a content type");
    return {};
}

QString replyProblem(const QString& message, bool hasAttachment)
{
    if (message.isEmpty() && !hasAttachment)
        return QStringLiteral("Please select a content type");
    return {};
}

bool mayReply(AppRole::Value role, const QVariant& progress)
{
    bool isNumber = false;
    const double value = progress.isNull() ? 0 : progress.toDouble(&isNumber);
    return role != AppRole::student && !(isNumber && value == 1);
}

Form doubtForm(const QString& token, const QString& comment, qint64 subjectId, std::optional<qint64> topicId,
               const Attachments& files)
{
    Form form{{QStringLiteral("token"), token},
              {QStringLiteral("message"), comment},
              {QStringLiteral("subject_id"), subjectId},
              {QStringLiteral("topic_id"), topicId ? QVariant(*topicId) : QVariant(QString())}};
    addAttachments(form, files);
    return form;
}

Form replyForm(const QString& token, const QString& message, qint64 doubtId, const Attachments& files)
{
    Form form{{QStringLiteral("token"), token},
              {QStringLiteral("message"), message.trimmed()},
              {QStringLiteral("doubt_id"), QString::number(doubtId)}};
    addAttachments(form, files);
    return form;
}

} // namespace doubtsheet

#include "doubts/doubtlistres.h"

namespace {

// An address counts when it is a text with something in it.
QString address(const QJsonValue& value)
{
    return value.isString() ? value.toString() : QString();
}

QString address(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

} // namespace

QVariantMap DoubltListRes::card() const
{
    QString label;
    if (progress == 1)
        label = QStringLiteral("Resolved");
    else if (progress == 0)
        label = QStringLiteral("Unresolved");
    return {{QStringLiteral("subject"), subject.value_or(QString())},
            {QStringLiteral("message"), message.value_or(QString())},
            {QStringLiteral("time"), createdAt.value_or(QString())},
            {QStringLiteral("image"), address(doubtImage)},
            {QStringLiteral("pdf"), address(doubtPdf)},
            {QStringLiteral("audio"), address(doubtAudio)},
            {QStringLiteral("progressLabel"), label},
            {QStringLiteral("hasProgress"), progress.has_value()},
            {QStringLiteral("resolved"), progress == 1}};
}

QVariantMap ChatDoubltListRes::bubble() const
{
    const QString text = message.value_or(QString());
    const QString image = address(doubtImage), pdf = address(doubtPdf), audio = address(doubtAudio);
    const bool shown
        = !text.isEmpty() || !image.isEmpty() || !pdf.isEmpty() || !audio.isEmpty() || !address(doubtVideo).isEmpty();
    return {{QStringLiteral("shown"), shown},
            {QStringLiteral("student"), role == QLatin1String("Student")},
            {QStringLiteral("message"), text},
            {QStringLiteral("image"), image},
            {QStringLiteral("pdf"), pdf},
            {QStringLiteral("audio"), audio},
            {QStringLiteral("user"), user.value_or(QString())},
            {QStringLiteral("time"), createdAt.value_or(QString())}};
}

const record::Description<DoubltListRes>& DoubltListRes::fields()
{
    static const auto description = record::describe(
        record::field<&DoubltListRes::id>("id"), record::field<&DoubltListRes::user>("user"),
        record::field<&DoubltListRes::subject>("subject"), record::field<&DoubltListRes::topic>("topic"),
        record::field<&DoubltListRes::message>("message"),
        record::field<&DoubltListRes::doubtImage, record::raw>("doubt_image"),
        record::field<&DoubltListRes::doubtAudio, record::raw>("doubt_audio"),
        record::field<&DoubltListRes::doubtVideo, record::raw>("doubt_video"),
        record::field<&DoubltListRes::doubtPdf, record::raw>("doubt_pdf"),
        record::field<&DoubltListRes::createdAt>("created_at"), record::field<&DoubltListRes::updatedAt>("updated_at"),
        record::field<&DoubltListRes::progress>("progress"), record::role<&DoubltListRes::card>("card"));
    return description;
}

const record::Description<ChatDoubltListRes>& ChatDoubltListRes::fields()
{
    static const auto description = record::describe(
        record::field<&ChatDoubltListRes::id>("id"), record::field<&ChatDoubltListRes::user>("user"),
        record::field<&ChatDoubltListRes::role>("role"), record::field<&ChatDoubltListRes::message>("message"),
        record::field<&ChatDoubltListRes::doubtImage, record::raw>("doubt_image"),
        record::field<&ChatDoubltListRes::doubtAudio, record::raw>("doubt_audio"),
        record::field<&ChatDoubltListRes::doubtVideo, record::raw>("doubt_video"),
        record::field<&ChatDoubltListRes::doubtPdf, record::raw>("doubt_pdf"),
        record::field<&ChatDoubltListRes::progress>("progress"),
        record::field<&ChatDoubltListRes::createdAt>("created_at"), record::role<&ChatDoubltListRes::bubble>("bubble"));
    return description;
}

const record::Description<DropdownKeyValueRes>& DropdownKeyValueRes::fields()
{
    static const auto description = record::describe(record::field<&DropdownKeyValueRes::id>("id"),
                                                     record::field<&DropdownKeyValueRes::image, record::raw>("image"),
                                                     record::field<&DropdownKeyValueRes::name>("name"));
    return description;
}

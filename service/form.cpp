#include "form.h"

#include "reply.h"

#include <httplib.h>

#include <QUrlQuery>

ApiError uploadTooLarge(quint64 limit)
{
    return ApiError{QStringLiteral("The upload is larger than the limit of %1 bytes.").arg(limit)};
}

Form Form::read(const httplib::Request& request, const httplib::ContentReader& reader, const Limits& limits)
{
    Form form;
    quint64 fileBytes = 0;
    bool overLimit = false;
    QString longField;

    if (request.is_multipart_form_data()) {
        const bool complete = reader(
            [&](const httplib::MultipartFormData& header) {
                FormPart part;
                part.name = QString::fromStdString(header.name);
                part.fileName = QString::fromStdString(header.filename);
                part.contentType = QString::fromStdString(header.content_type);
                // Some clients label text fields "text/plain"; anything else with a type is a file.
                part.isFile = !header.filename.empty()
                    || (!header.content_type.empty() && header.content_type.rfind("text/plain", 0) != 0);
                form.parts_.push_back(std::move(part));
                return true;
            },
            [&](const char* data, size_t length) {
                FormPart& part = form.parts_.back();
                if (part.isFile) {
                    fileBytes += length;
                    overLimit = overLimit || fileBytes > limits.maxFileBytes;
                    if (overLimit)
                        return true; // keep reading so the connection stays usable, keep nothing
                } else if (part.data.size() + qsizetype(length) > limits.maxTextBytes) {
                    longField = part.name;
                    return true;
                }
                part.data.append(data, qsizetype(length));
                return true;
            });
        if (!complete) {
            // The library stops reading a body over its own hard limit and marks it 413.
            if (overLimit || fileBytes > limits.maxFileBytes)
                throw uploadTooLarge(limits.maxFileBytes);
            throw ApiError{QStringLiteral("The request body is not a well-formed multipart form.")};
        }
    } else {
        QByteArray body;
        bool tooLong = false;
        const bool complete = reader([&](const char* data, size_t length) {
            tooLong = tooLong || body.size() + qsizetype(length) > limits.maxTextBytes;
            if (!tooLong)
                body.append(data, qsizetype(length));
            return true;
        });
        if (!complete || tooLong)
            throw ApiError{QStringLiteral("The request body is too large or incomplete.")};
        const std::string type = request.get_header_value("Content-Type");
        if (!body.isEmpty()) {
            if (type.rfind("application/x-www-form-urlencoded", 0) != 0)
                throw ApiError{QStringLiteral("The request body must be a multipart form.")};
            const QUrlQuery query(QString::fromUtf8(body).replace(QLatin1Char('+'), QLatin1Char(' ')));
            for (const auto& item : query.queryItems(QUrl::FullyDecoded))
                form.parts_.push_back(FormPart{item.first, {}, {}, item.second.toUtf8(), false});
        }
    }
    if (overLimit)
        throw uploadTooLarge(limits.maxFileBytes);
    if (!longField.isEmpty())
        throw ApiError{QStringLiteral("The field %1 is too long.").arg(longField)};
    return form;
}

const FormPart* Form::find(const QString& name) const
{
    for (const FormPart& part : parts_) {
        if (part.name == name)
            return &part;
    }
    return nullptr;
}

QString Form::text(const QString& name) const
{
    const FormPart* part = find(name);
    if (!part)
        return {};
    if (part->isFile)
        throw ApiError{QStringLiteral("%1 must be a text, not a file.").arg(name)};
    return QString::fromUtf8(part->data);
}

QString Form::requiredText(const QString& name) const
{
    const QString value = text(name);
    if (value.trimmed().isEmpty())
        throw ApiError{QStringLiteral("%1 is required.").arg(name)};
    return value;
}

qint64 Form::requiredInt(const QString& name) const
{
    const std::optional<qint64> value = optionalInt(name);
    if (!value)
        throw ApiError{QStringLiteral("%1 is required.").arg(name)};
    return *value;
}

std::optional<qint64> Form::optionalInt(const QString& name) const
{
    const QString value = text(name).trimmed();
    if (value.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    if (!ok)
        throw ApiError{QStringLiteral("%1 must be a whole number.").arg(name)};
    return number;
}

const FormPart* Form::file(const QString& name) const
{
    const FormPart* part = find(name);
    if (!part)
        return nullptr;
    if (!part->isFile) {
        if (part->data.trimmed().isEmpty())
            return nullptr;
        throw ApiError{QStringLiteral("%1 must be a file.").arg(name)};
    }
    return part;
}

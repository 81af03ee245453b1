#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

struct ApiError;

namespace httplib {
struct Request;
class ContentReader;
} // namespace httplib

// The refusal of a request whose files are over the upload limit.
ApiError uploadTooLarge(quint64 limit);

// One field of a posted form, text or file, in the order it arrived.
struct FormPart
{
    QString name;
    QString fileName;
    QString contentType;
    QByteArray data;
    bool isFile = false;
};

// The fields of one request. Readers of typed values throw ApiError with a message the
// client can show, so a handler states what it needs and never sees malformed input.
class Form
{
public:
    struct Limits
    {
        quint64 maxFileBytes; // all file parts together
        qsizetype maxTextBytes = 1 << 20;
    };
    // Reads a multipart (or URL-encoded) body. Throws ApiError for a body that is not a form,
    // a text field that is too long or files over the limit.
    static Form read(const httplib::Request& request, const httplib::ContentReader& reader, const Limits& limits);

    const std::vector<FormPart>& parts() const { return parts_; }
    const FormPart* find(const QString& name) const;

    // Text of a field; empty when absent. A file where text is expected is an error.
    QString text(const QString& name) const;
    QString requiredText(const QString& name) const; // present and not blank
    qint64 requiredInt(const QString& name) const;
    std::optional<qint64> optionalInt(const QString& name) const; // absent or empty: none
    // An uploaded file; none when the field is absent or an empty text.
    const FormPart* file(const QString& name) const;

private:
    std::vector<FormPart> parts_;
};

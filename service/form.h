#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct ApiError;

namespace httplib {
struct Request;
class ContentReader;
} // namespace httplib

// The refusal of a request whose files are over the upload limit.
ApiError uploadTooLarge(quint64 limit);

// The content of an uploaded file as it arrives, written to a temporary file in the uploads
// folder: a dot-name, which is never served, and which the start-up sweep removes should the
// service die meanwhile. The file is removed with the object unless it was kept.
class SpooledFile
{
public:
    static constexpr const char* prefix = ".incoming-";

    explicit SpooledFile(const QString& folder); // throws ApiError when it cannot be created
    ~SpooledFile();
    SpooledFile(const SpooledFile&) = delete;
    SpooledFile& operator=(const SpooledFile&) = delete;

    bool append(const char* data, size_t length);
    // Flushes the content to the disk and closes the file.
    bool finish();
    // Gives the file its final name; from then on it stays.
    bool keepAs(const QString& path);

private:
    QString path_;
    int fd_ = -1;
    bool kept_ = false;
};

// One field of a posted form, text or file, in the order it arrived.
struct FormPart
{
    QString name;
    QString fileName;
    QString contentType;
    // A text field's text; of a file, its first bytes, enough to tell its kind (all of it when it
    // was not spooled).
    QByteArray data;
    bool isFile = false;
    qint64 size = 0;                      // of a file
    QByteArray digest{};                  // of a file's content, SHA-256
    std::shared_ptr<SpooledFile> spool{}; // a file's content, when a spool folder was given
};

// The fields of one request. Readers of typed values throw ApiError with a message the
// client can show, so a handler states what it needs and never sees malformed input.
class Form
{
public:
    struct Limits
    {
        quint64 maxFileBytes;             // all file parts together
        qsizetype maxTextBytes = 1 << 20; // all text fields together
        QString spoolFolder = {};         // where file parts are written as they arrive
    };
    // Reads a multipart (or URL-encoded) body. Throws ApiError for a body that is not a form, or
    // files or text over their limits; reading stops at the first of these, so the rest of the
    // body is then left unread.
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

#include "form.h"

#include "reply.h"
#include "secrets.h"

#include <httplib.h>

#include <QCryptographicHash>
#include <QFile>
#include <QUrlQuery>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

ApiError uploadTooLarge(quint64 limit)
{
    return ApiError{QStringLiteral("The upload is larger than the limit of %1 bytes.").arg(limit)};
}

namespace {

// Of a spooled file, what is kept in memory: enough for every check of a file's kind.
constexpr qsizetype fileHeadBytes = 4096;

} // namespace

SpooledFile::SpooledFile(const QString& folder)
    : path_(folder + QLatin1Char('/') + QLatin1String(prefix) + secrets::randomName())
{
    fd_ = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd_ < 0)
        throw ApiError{QStringLiteral("The file could not be stored; please try again.")};
}

SpooledFile::~SpooledFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!kept_)
        ::unlink(QFile::encodeName(path_).constData());
}

bool SpooledFile::append(const char* data, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd_, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        length -= size_t(written);
    }
    return true;
}

bool SpooledFile::finish()
{
    // On the disk before its name and its row say it is there.
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return synced && closed;
}

bool SpooledFile::keepAs(const QString& path)
{
    kept_ = ::rename(QFile::encodeName(path_).constData(), QFile::encodeName(path).constData()) == 0;
    return kept_;
}

Form Form::read(const httplib::Request& request, const httplib::ContentReader& reader, const Limits& limits)
{
    Form form;
    quint64 fileBytes = 0;
    qsizetype textBytes = 0;
    std::optional<ApiError> problem; // the first thing wrong; reading stops there
    auto tooMuchText = [&] {
        return ApiError{
            QStringLiteral("The text fields of the form are longer than %1 bytes in all.").arg(limits.maxTextBytes)};
    };

    if (request.is_multipart_form_data()) {
        std::unique_ptr<QCryptographicHash> digest; // of the file being read
        auto endFile = [&] {
            if (!digest)
                return;
            FormPart& file = form.parts_.back();
            file.digest = digest->result();
            digest.reset();
            if (file.spool && !file.spool->finish() && !problem)
                problem = ApiError{QStringLiteral("The file could not be stored; please try again.")};
        };
        const bool complete = reader(
            [&](const httplib::MultipartFormData& header) {
                endFile();
                if (problem)
                    return false;
                FormPart part;
                part.name = QString::fromStdString(header.name);
                part.fileName = QString::fromStdString(header.filename);
                part.contentType = QString::fromStdString(header.content_type);
                // Some clients label text fields "text/plain"; anything else with a type is a file.
                part.isFile = !header.filename.empty()
                    || (!header.content_type.empty() && header.content_type.rfind("text/plain", 0) != 0);
                if (part.isFile) {
                    digest = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
                    if (!limits.spoolFolder.isEmpty()) {
                        try {
                            part.spool = std::make_shared<SpooledFile>(limits.spoolFolder);
                        } catch (const ApiError& error) {
                            problem = error;
                            return false;
                        }
                    }
                }
                form.parts_.push_back(std::move(part));
                return true;
            },
            [&](const char* data, size_t length) {
                FormPart& part = form.parts_.back();
                if (!part.isFile) {
                    textBytes += qsizetype(length);
                    if (textBytes > limits.maxTextBytes) {
                        problem = tooMuchText();
                        return false;
                    }
                    part.data.append(data, qsizetype(length));
                    return true;
                }
                fileBytes += length;
                if (fileBytes > limits.maxFileBytes) {
                    problem = uploadTooLarge(limits.maxFileBytes);
                    return false;
                }
                part.size += qint64(length);
                digest->addData(QByteArrayView(data, qsizetype(length)));
                if (!part.spool) {
                    part.data.append(data, qsizetype(length));
                } else {
                    if (part.data.size() < fileHeadBytes)
                        part.data.append(data, std::min(qsizetype(length), fileHeadBytes - part.data.size()));
                    if (!part.spool->append(data, length)) {
                        problem = ApiError{QStringLiteral("The file could not be stored; please try again.")};
                        return false;
                    }
                }
                return true;
            });
        endFile();
        if (problem)
            throw *problem;
        if (!complete)
            throw ApiError{QStringLiteral("The request body is not a well-formed multipart form.")};
    } else {
        QByteArray body;
        const bool complete = reader([&](const char* data, size_t length) {
            if (body.size() + qsizetype(length) > limits.maxTextBytes) {
                problem = tooMuchText();
                return false;
            }
            body.append(data, qsizetype(length));
            return true;
        });
        if (problem)
            throw *problem;
        if (!complete)
            throw ApiError{QStringLiteral("The request body is incomplete.")};
        const std::string type = request.get_header_value("Content-Type");
        if (!body.isEmpty()) {
            if (type.rfind("application/x-www-form-urlencoded", 0) != 0)
                throw ApiError{QStringLiteral("The request body must be a multipart form.")};
            const QUrlQuery query(QString::fromUtf8(body).replace(QLatin1Char('+'), QLatin1Char(' ')));
            for (const auto& item : query.queryItems(QUrl::FullyDecoded))
                form.parts_.push_back(FormPart{item.first, {}, {}, item.second.toUtf8()});
        }
    }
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

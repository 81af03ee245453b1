/*
 * Takes uploaded files in and serves stored files back. PendingUploads::add() checks a part and
 * picks a random name for it, place() then writes the accepted parts to disk, and the destructor
 * deletes placed files that are still on its list, so a request that fails midway leaves none of
 * them behind. FileStore::serve() maps a relative path to a file below the root and leaves ranges
 * and body to filereply. The table of types serves both directions, from extension to MIME type
 * and back.
 */
#include "filestore.h"

#include "filereply.h"
#include "form.h"
#include "reply.h"
#include "secrets.h"

#include <httplib.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

struct TypeInfo
{
    const char* extension;
    const char* mime;
};

// The order matters where a MIME type appears twice, because mediaExtension() takes the first
// allowed row: a recording declared as audio/ogg is stored as ogg, not opus.
constexpr TypeInfo types[] = {
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"pdf", "application/pdf"},
    {"mp4", "video/mp4"},
    {"webm", "video/webm"},
    {"m4a", "audio/mp4"},
    {"aac", "audio/aac"},
    {"mp3", "audio/mpeg"},
    {"wav", "audio/wav"},
    {"ogg", "audio/ogg"},
    {"opus", "audio/ogg"},
    {"amr", "audio/amr"},
    {"html", "text/html; charset=utf-8"},
    {"txt", "text/plain; charset=utf-8"},
};

const char* mimeOf(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    for (const TypeInfo& type : types) {
        if (extension == QLatin1String(type.extension))
            return type.mime;
    }
    return "application/octet-stream";
}

// The extension of the client's file name, whatever separator its platform uses.
QString clientExtension(const QString& fileName)
{
    // Cutting at both separators turns "C:\rec\Take.M4A" into "Take.M4A", which gives "m4a". A
    // name without a dot, or ending in one, gives an empty extension.
    QString name = fileName.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

// Judges a picture by its first bytes alone; the client's file name and declared type play no
// part. RIFF is a container shared with WAV, so the format name at byte 8 has to match as well.
QString imageExtension(const QByteArray& data)
{
    if (data.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpg");
    if (data.startsWith("\x89PNG\r\n\x1A\n"))
        return QStringLiteral("png");
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return QStringLiteral("gif");
    if (data.startsWith("RIFF") && data.mid(8, 4) == "WEBP")
        return QStringLiteral("webp");
    return {};
}

// Recordings by their first bytes, for files that arrive without a telling name.
QString soundExtension(const QByteArray& data)
{
    // Reads past the end count as 0, so very short data fails the comparisons below instead of
    // being read out of bounds.
    const auto byte = [&](int i) { return i < data.size() ? quint8(data[i]) : 0; };
    if (data.mid(4, 4) == "ftyp")
        return QStringLiteral("m4a");
    // Must come before the MP3 test, whose looser mask also matches ADTS. For FF F1, F1 & F6 is
    // F0, so it is aac; for FF FB, FB & F6 is F2, so it goes on to the next test, where FB & E0 is
    // E0, and is mp3.
    if (byte(0) == 0xFF && (byte(1) & 0xF6) == 0xF0)
        return QStringLiteral("aac"); // ADTS
    if (data.startsWith("ID3") || (byte(0) == 0xFF && (byte(1) & 0xE0) == 0xE0))
        return QStringLiteral("mp3");
    if (data.startsWith("RIFF") && data.mid(8, 4) == "WAVE")
        return QStringLiteral("wav");
    if (data.startsWith("OggS"))
        return QStringLiteral("ogg");
    if (data.startsWith("#!AMR"))
        return QStringLiteral("amr");
    return {};
}

// Tries the file name first, then for audio the first bytes, then the declared type, and answers
// an empty string when none of them settles it. The result of the byte test is not compared with
// the allowed list, so that list has to contain whatever soundExtension() can return.
QString mediaExtension(const FormPart& part, const QStringList& allowed, const char* family)
{
    const QString fromName = clientExtension(part.fileName);
    if (allowed.contains(fromName))
        return fromName;
    if (QLatin1String(family) == QLatin1String("audio/")) {
        const QString sniffed = soundExtension(part.data);
        if (!sniffed.isEmpty())
            return sniffed;
    }
    // Recorders do not always name their files; fall back on the declared type.
    const QString type = part.contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    if (type.startsWith(QLatin1String(family))) {
        for (const TypeInfo& info : types) {
            if (type == QLatin1String(info.mime) && allowed.contains(QLatin1String(info.extension)))
                return QLatin1String(info.extension);
        }
    }
    return {};
}

} // namespace

FileStore::FileStore(const QString& root) : root_(QDir(root).absolutePath())
{
    // The folder has to exist before the next line, since Qt gives an empty canonical path for one
    // that does not, and serve() compares against that path.
    QDir().mkpath(root_ + QStringLiteral("/uploads"));
    canonicalRoot_ = QFileInfo(root_).canonicalFilePath();
}

// Deletes the files in the upload folder that the set does not name; entries of the set carry the
// "uploads/" prefix. The set must be complete when this runs, because a file that was placed but
// is not yet listed would be deleted too. Subfolders are left alone.
void FileStore::sweepUploads(const QSet<QString>& referenced) const
{
    const QDir uploads(uploadFolder());
    for (const QString& name : uploads.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!referenced.contains(QStringLiteral("uploads/") + name))
            QFile::remove(uploads.filePath(name));
    }
}

PendingUploads::~PendingUploads()
{
    // Uploads that were never placed have no file under their final name, so there is nothing to
    // remove for them.
    for (const Upload& upload : uploads_) {
        if (upload.placed)
            QFile::remove(files_.absolutePath(upload.relative));
    }
}

// Checks one part and answers the relative path it will have. Nothing is written until place(), so
// a part refused here, by throwing ApiError, costs no clean-up on disk.
QString PendingUploads::add(const FormPart& part, FileStore::Kind kind)
{
    if (part.size == 0)
        throw ApiError{QStringLiteral("The file sent as %1 is empty.").arg(part.name)};
    QString extension;
    switch (kind) {
    case FileStore::Kind::Image:
        extension = imageExtension(part.data);
        if (extension.isEmpty())
            throw ApiError{QStringLiteral("%1 must be a JPEG, PNG, GIF or WebP picture.").arg(part.name)};
        break;
    case FileStore::Kind::Pdf:
        // A PDF begins with its header; a file that only mentions one further on is something else.
        if (!part.data.startsWith("%PDF-"))
            throw ApiError{QStringLiteral("%1 must be a PDF document.").arg(part.name)};
        extension = QStringLiteral("pdf");
        break;
    case FileStore::Kind::Audio:
        extension = mediaExtension(part,
                                   {QStringLiteral("aac"), QStringLiteral("m4a"), QStringLiteral("mp3"),
                                    QStringLiteral("wav"), QStringLiteral("ogg"), QStringLiteral("opus"),
                                    QStringLiteral("amr")},
                                   "audio/");
        if (extension.isEmpty())
            throw ApiError{
                QStringLiteral("%1 must be an AAC, M4A, MP3, WAV, OGG, Opus or AMR recording.").arg(part.name)};
        break;
    case FileStore::Kind::Video:
        extension = mediaExtension(part, {QStringLiteral("mp4"), QStringLiteral("webm")}, "video/");
        if (extension.isEmpty())
            throw ApiError{QStringLiteral("%1 must be an MP4 or WebM video.").arg(part.name)};
        break;
    }
    const QString relative = QStringLiteral("uploads/%1.%2").arg(secrets::randomName(), extension);
    // A spooled part is kept by its spool alone, without a second copy of its data in memory;
    // place() picks the matching way to store it.
    uploads_.push_back({part.spool, part.spool ? QByteArray() : part.data, relative});
    return relative;
}

void PendingUploads::place()
{
    for (Upload& upload : uploads_) {
        const QString path = files_.absolutePath(upload.relative);
        if (upload.spool) {
            upload.placed = upload.spool->keepAs(path);
        } else {
            // QSaveFile writes to a temporary file and renames it on commit, so a write that fails
            // halfway never shows up under the final name.
            QSaveFile file(path);
            upload.placed
                = file.open(QIODevice::WriteOnly) && file.write(upload.data) == upload.data.size() && file.commit();
        }
        // Stops at the first failure. Files placed earlier in the loop are already marked, so the
        // destructor removes them.
        if (!upload.placed)
            throw ApiError{QStringLiteral("The file could not be stored; please try again.")};
    }
}

void FileStore::serve(const QString& relative, const httplib::Request& request, httplib::Response& response,
                      const Pace& pace) const
{
    auto notFound = [&] {
        response.status = 404;
        response.set_content("Not found", "text/plain");
    };
    // Only plain names below the root: no empty, dot or dot-dot segments, no back-slashes.
    const QStringList segments = relative.split(QLatin1Char('/'));
    for (const QString& segment : segments) {
        if (segment.isEmpty() || segment.startsWith(QLatin1Char('.')) || segment.contains(QLatin1Char('\\'))
            || segment.contains(QChar(0)))
            return notFound();
    }
    const QFileInfo info(absolutePath(relative));
    const QString canonical = info.canonicalFilePath();
    // The canonical path has symbolic links resolved, so a link that leads out of the root is
    // refused. The added slash keeps a sibling out: with the root /srv/files, the path
    // /srv/files-old/a does not match.
    if (!info.isFile() || canonical.isEmpty() || !canonical.startsWith(canonicalRoot_ + QLatin1Char('/')))
        return notFound();

    const size_t size = size_t(info.size());
    // Set before the ranges are examined, so a 416 carries these headers too. With no-cache a
    // client may store the file but has to check with the server before using it again.
    response.set_header("Accept-Ranges", "bytes");
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_header("Cache-Control", "no-cache");
    httplib::Ranges ranges;
    if (request.has_header("Range"))
        httplib::detail::parse_range_header(request.get_header_value("Range"), ranges); // checked by the library
    // Without a Range header the list stays empty, which resolves successfully and means the whole
    // file. The 416 reply names the actual size, so the client can ask again with a range that
    // fits.
    if (!filereply::resolve(ranges, size)) {
        response.status = 416;
        response.set_header("Content-Range", "bytes */" + std::to_string(size));
        return;
    }
    // The file can vanish or be unreadable even after the checks above; failing to open it turns
    // the reply into a 404.
    if (!filereply::answer(canonical.toStdString(), size, mimeOf(canonical), ranges, response, pace))
        notFound();
}

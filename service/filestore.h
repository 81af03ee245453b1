#pragma once

#include "pace.h"

#include <QSet>
#include <QString>

#include <memory>
#include <vector>

struct FormPart;
class SpooledFile;

// The folder <data>/files: generated demo media and uploads, served read-only below /files/.
class FileStore
{
public:
    enum class Kind { Image, Pdf, Audio, Video };

    explicit FileStore(const QString& root);

    const QString& root() const { return root_; }
    QString absolutePath(const QString& relative) const { return root_ + QLatin1Char('/') + relative; }
    // Where uploads arrive (as SpooledFile) and are kept.
    QString uploadFolder() const { return root_ + QStringLiteral("/uploads"); }

    // At start: removes what an upload cut short left in uploads/ (files still arriving, and
    // files that never got the row naming them): everything not in `referenced`, the stored
    // paths that rows name.
    void sweepUploads(const QSet<QString>& referenced) const;

    // GET /files/<path> with byte ranges. `relative` is the decoded path after /files/; `pace`
    // may slow the body down.
    void serve(const QString& relative, const httplib::Request& request, httplib::Response& response,
               const Pace& pace = {}) const;

private:
    QString root_;
    QString canonicalRoot_;
};

// The uploads of one request, checked and waiting for the rows that name them. place() gives
// them their final names; it is called inside the transaction that inserts those rows, as its
// last step, so that a file has its final name only together with its row (a crash in between
// leaves a file no row names, which the start-up sweep removes). Unless kept() is called once
// the transaction has committed, the destructor removes them again.
class PendingUploads
{
public:
    explicit PendingUploads(const FileStore& files) : files_(files) {}
    ~PendingUploads();
    PendingUploads(const PendingUploads&) = delete;
    PendingUploads& operator=(const PendingUploads&) = delete;

    // Checks an uploaded file and answers the path it will be stored under, a generated name in
    // uploads/: the client's file name only hints at the type and is never part of the path.
    // Throws ApiError when the content is not of the expected kind.
    QString add(const FormPart& part, FileStore::Kind kind);
    bool any() const { return !uploads_.empty(); }
    // Throws ApiError when a file cannot be given its name.
    void place();
    void kept() { uploads_.clear(); }

private:
    struct Upload
    {
        std::shared_ptr<SpooledFile> spool;
        QByteArray data; // when it was not spooled
        QString relative;
        bool placed = false;
    };
    const FileStore& files_;
    std::vector<Upload> uploads_;
};

#pragma once

#include "pace.h"

#include <QString>

struct FormPart;

// The folder <data>/files: generated demo media and uploads, served read-only below /files/.
class FileStore
{
public:
    enum class Kind { Image, Pdf, Audio, Video };

    explicit FileStore(const QString& root);

    const QString& root() const { return root_; }
    QString absolutePath(const QString& relative) const { return root_ + QLatin1Char('/') + relative; }

    // Keeps an uploaded file under a generated name in uploads/ and answers its stored path.
    // The client's file name only hints at the type; it is never part of the path.
    // Throws ApiError when the content is not of the expected kind.
    QString storeUpload(const FormPart& part, Kind kind) const;

    // GET /files/<path> with byte ranges. `relative` is the decoded path after /files/; `pace`
    // may slow the body down.
    void serve(const QString& relative, const httplib::Request& request, httplib::Response& response,
               const Pace& pace = {}) const;

private:
    QString root_;
    QString canonicalRoot_;
};

#pragma once

// Cutting a square out of a picture for a doubt or a reply. The picture is
// read the way it is meant to be seen (its EXIF orientation applied), so the
// square the user framed is the square that is cut.
#include <QRect>
#include <QSize>
#include <QString>

namespace imagecrop {

// The picture's size as it is seen (width and height swapped for a picture
// stored on its side); an invalid size when the file is not a readable picture.
QSize pictureSize(const QString& path);

// The square nearest to `requested` that lies inside a picture of `picture`:
// its side is the smaller side of the request, at most the picture's smaller
// side; it is then moved inside the picture. Empty when the request or the
// picture is empty.
QRect squareInside(const QRect& requested, const QSize& picture);

struct Result
{
    QString path;  // the new file, empty on failure
    QString error; // for the user, empty on success
    bool ok() const { return !path.isEmpty(); }
};

// Writes the square `requested` of the picture at `source` (in the picture's
// own pixels, see squareInside) as a new owner-only JPEG file in `folder`,
// named after the source with an unpredictable ending. The source is never
// written to; on failure no file is left behind.
Result crop(const QString& source, const QRect& requested, const QString& folder);

} // namespace imagecrop

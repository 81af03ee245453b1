/*
 * Measures pictures and cuts squares from them, in upright coordinates throughout. A caller frames
 * its square against pictureSize(); crop() then decodes the picture with the same orientation,
 * fits the request through squareInside() and writes a JPEG, returning either a path or a message
 * for the user.
 */
#include "doubts/imagecrop.h"

#include "core/privatefiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryFile>
#include <algorithm>

namespace imagecrop {
namespace {

const QString kUnreadable = QStringLiteral("The picture could not be read.");

// Long names from a camera or a download would make the attachment row
// unreadable; the unique ending is what matters.
constexpr int kLongestBase = 40;

} // namespace

QSize pictureSize(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return {};
    QSize size = reader.size();
    // The reader reports the size as stored. The 90 degree flag is also part of the 270 degree
    // value, so this one test covers both: 4000x3000 stored on its side becomes 3000x4000.
    if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    return size;
}

QRect squareInside(const QRect& requested, const QSize& picture)
{
    if (requested.width() <= 0 || requested.height() <= 0 || picture.isEmpty())
        return {};
    // Since the side fits the picture, the upper clamp bounds below cannot be negative. A request
    // of 300x200 at (900, -20) in a 1000x800 picture gives side 200 at (800, 0).
    const int side = std::min({requested.width(), requested.height(), picture.width(), picture.height()});
    const int x = std::clamp(requested.x(), 0, picture.width() - side);
    const int y = std::clamp(requested.y(), 0, picture.height() - side);
    return {x, y, side, side};
}

Result crop(const QString& source, const QRect& requested, const QString& folder)
{
    QImageReader reader(source);
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        return {{}, kUnreadable};
    const QRect square = squareInside(requested, picture.size());
    if (square.isEmpty())
        return {{}, QStringLiteral("Choose a part of the picture to keep.")};

    // JPEG keeps no transparency: what was see-through becomes white, not black.
    QImage out(square.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    {
        QPainter painter(&out);
        painter.drawImage(QPoint(0, 0), picture, square);
    }

    const QString failed = QStringLiteral("The cropped picture could not be saved.");
    if (!privatefiles::makeFolder(folder))
        return {{}, failed};
    const QString base = QFileInfo(source).completeBaseName().left(kLongestBase);
    QTemporaryFile file(QDir(folder).filePath((base.isEmpty() ? QStringLiteral("picture") : base)
                                              + QStringLiteral("_cropped_XXXXXX.jpg")));
    if (!file.open())
        return {{}, failed};
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(90);
    // Flushing here brings out write errors still waiting in the buffer, such as a full disk,
    // before success is reported.
    if (!writer.write(out) || !file.flush())
        return {{}, failed}; // the temporary file removes itself
    file.setAutoRemove(false);
    return {file.fileName(), {}};
}

} // namespace imagecrop

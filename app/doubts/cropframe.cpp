/*
 * Keeps a square crop frame, in picture pixels, over a picture that the user can move, resize by
 * its corners or zoom. setSource() reads the picture's size and centres the largest square in it.
 * press() decides what is grabbed and remembers the starting square, and dragTo() then works out
 * each new square from that start. Changes go through setSquare(), which signals when the square
 * really differs.
 */
#include "doubts/cropframe.h"

#include "doubts/imagecrop.h"

#include <QtMath>
#include <algorithm>

CropFrame::CropFrame(QObject* parent) : QObject(parent)
{}

void CropFrame::setSource(const QString& path)
{
    if (path == m_source)
        return;
    m_source = path;
    m_picture = imagecrop::pictureSize(path);
    // Ends a drag in progress, since its starting square belongs to the previous picture.
    m_grab = None;
    emit sourceChanged();
    if (!readable()) {
        setSquare({});
        return;
    }
    const int side = std::min(m_picture.width(), m_picture.height());
    // A 4000 x 3000 picture gets a side of 3000 at (500, 0).
    setSquare({(m_picture.width() - side) / 2, (m_picture.height() - side) / 2, side, side});
}

int CropFrame::minSide() const
{
    // A picture smaller than smallestSide lowers the minimum to its shorter side, so the clamps
    // below keep a valid range.
    return std::min({smallestSide, m_picture.width(), m_picture.height()});
}

void CropFrame::setSquare(const QRect& square)
{
    if (square == m_square)
        return;
    m_square = square;
    emit squareChanged();
}

int CropFrame::press(qreal x, qreal y, qreal reach)
{
    m_grab = None;
    if (!readable())
        return m_grab;
    m_pressAt = {x, y};
    // Drags are measured from this copy, not from the last move, so rounding does not add up.
    m_pressSquare = m_square;
    const qreal left = m_square.x(), top = m_square.y();
    // Computed from the width and height because QRect::right() and bottom() lie one pixel short
    // of the edge.
    const qreal right = left + m_square.width(), bottom = top + m_square.height();
    const struct
    {
        Grab grab;
        QPointF at;
    } corners[] = {
        {TopLeft, {left, top}}, {TopRight, {right, top}}, {BottomLeft, {left, bottom}}, {BottomRight, {right, bottom}}};
    // In a frame smaller than the handles several corners are in reach: the nearest wins.
    qreal nearest = reach;
    for (const auto& corner : corners) {
        // The larger of the two offsets counts, so the area around a corner that grabs it is a
        // square.
        const qreal distance = std::max(qAbs(x - corner.at.x()), qAbs(y - corner.at.y()));
        if (distance <= nearest) {
            nearest = distance;
            m_grab = corner.grab;
        }
    }
    if (m_grab == None && x >= left && x <= right && y >= top && y <= bottom)
        m_grab = Move;
    return m_grab;
}

void CropFrame::dragTo(qreal x, qreal y)
{
    const QPointF delta = QPointF(x, y) - m_pressAt;
    const QRect from = m_pressSquare;
    if (m_grab == Move) {
        setSquare(imagecrop::squareInside(from.translated(qRound(delta.x()), qRound(delta.y())), m_picture));
        return;
    }
    if (m_grab == None)
        return;
    // The dragged corner moves away from (+1) or towards (-1) the fixed one.
    const int sx = (m_grab == TopRight || m_grab == BottomRight) ? 1 : -1;
    const int sy = (m_grab == BottomLeft || m_grab == BottomRight) ? 1 : -1;
    // The corner opposite the dragged one stays fixed as the anchor.
    const int anchorX = sx > 0 ? from.x() : from.x() + from.width();
    const int anchorY = sy > 0 ? from.y() : from.y() + from.height();
    // The axis that enlarges the square more decides: dragging TopRight by (30, -50) gives max(30,
    // 50), so a side of 200 becomes 250.
    const qreal extent = from.width() + std::max(sx * delta.x(), sy * delta.y());
    // The space from the anchor to the picture's edge in the direction of the drag, the smaller of
    // both axes, so the square stays inside.
    const int room
        = std::min(sx > 0 ? m_picture.width() - anchorX : anchorX, sy > 0 ? m_picture.height() - anchorY : anchorY);
    const int side = std::clamp(qRound(extent), minSide(), room);
    setSquare({sx > 0 ? anchorX : anchorX - side, sy > 0 ? anchorY : anchorY - side, side, side});
}

void CropFrame::zoom(qreal steps)
{
    if (!readable() || m_square.isEmpty())
        return;
    const int largest = std::min(m_picture.width(), m_picture.height());
    // Each step scales the side by 1.1: two steps take 200 to 242, and negative steps shrink it.
    const int side = std::clamp(qRound(m_square.width() * qPow(1.1, steps)), minSide(), largest);
    const QPoint centre(m_square.x() + m_square.width() / 2, m_square.y() + m_square.height() / 2);
    // Growing about the centre can push a square near the edge out of the picture, hence
    // squareInside().
    setSquare(imagecrop::squareInside({centre.x() - side / 2, centre.y() - side / 2, side, side}, m_picture));
}

#pragma once

#include <QObject>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The square frame of the image cropper, in the picture's own pixels: it
// starts as the largest centred square, moves when dragged inside, grows or
// shrinks from a dragged corner (the opposite corner stays put) or the mouse
// wheel, and always stays square and inside the picture. The page converts
// between its view and the picture's pixels and only draws.
class CropFrame : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QUrl sourceUrl READ sourceUrl NOTIFY sourceChanged)
    Q_PROPERTY(QSize pictureSize READ pictureSize NOTIFY sourceChanged)
    Q_PROPERTY(bool readable READ readable NOTIFY sourceChanged)
    Q_PROPERTY(QRect square READ square NOTIFY squareChanged)
public:
    // What a press took hold of.
    enum Grab { None, Move, TopLeft, TopRight, BottomLeft, BottomRight };
    Q_ENUM(Grab)

    // The smallest side a frame can be shrunk to (smaller only in a smaller picture).
    static constexpr int smallestSide = 16;

    explicit CropFrame(QObject* parent = nullptr);

    QString source() const { return m_source; }
    QUrl sourceUrl() const { return QUrl::fromLocalFile(m_source); }
    void setSource(const QString& path);
    QSize pictureSize() const { return m_picture; }
    bool readable() const { return m_picture.isValid() && !m_picture.isEmpty(); }
    QRect square() const { return m_square; }

    // A press at a point of the picture: a corner within `reach` pixels takes
    // that corner, a point inside the frame takes the whole frame.
    Q_INVOKABLE int press(qreal x, qreal y, qreal reach);
    // The pointer, still held, is now at this point of the picture.
    Q_INVOKABLE void dragTo(qreal x, qreal y);
    Q_INVOKABLE void release() { m_grab = None; }
    // Wheel steps: up (positive) grows the frame about its centre, down shrinks it.
    Q_INVOKABLE void zoom(qreal steps);

    Grab grab() const { return m_grab; }

signals:
    void sourceChanged();
    void squareChanged();

private:
    int minSide() const;
    void setSquare(const QRect& square);

    QString m_source;
    QSize m_picture;
    QRect m_square;
    Grab m_grab = None;
    QPointF m_pressAt;
    QRect m_pressSquare;
};

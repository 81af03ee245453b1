#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QSvgRenderer;

// An icon drawn from the outline of an SVG path on a square grid (24 units by
// default), filled with one colour. It is painted into an image, which every
// scene graph back end, the software one included, shows the same way.
class PathIcon : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int grid READ grid WRITE setGrid NOTIFY gridChanged)

public:
    explicit PathIcon(QQuickItem* parent = nullptr);
    ~PathIcon() override;

    QString path() const { return m_path; }
    void setPath(const QString& path);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    int grid() const { return m_grid; }
    void setGrid(int grid);

    void paint(QPainter* painter) override;

    // The SVG document for one outline; public for the tests.
    static QByteArray document(const QString& path, const QColor& color, int grid);

signals:
    void pathChanged();
    void colorChanged();
    void gridChanged();

private:
    void rebuild();

    QString m_path;
    QColor m_color = Qt::white;
    int m_grid = 24;
    std::unique_ptr<QSvgRenderer> m_renderer;
};

/*
 * Draws a one-colour icon by wrapping an outline in a small SVG document and rendering that. An
 * accepted change of path, colour or grid rebuilds the renderer from all three values and requests
 * a repaint, so paint() has no parsing to do. The change signal goes out last, when the renderer
 * already matches the new value.
 */
#include "pathicon.h"

#include <QPainter>
#include <QSvgRenderer>

PathIcon::PathIcon(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

PathIcon::~PathIcon() = default;

void PathIcon::setPath(const QString& path)
{
    if (path == m_path)
        return;
    m_path = path;
    rebuild();
    emit pathChanged();
}

void PathIcon::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    rebuild();
    emit colorChanged();
}

void PathIcon::setGrid(int grid)
{
    // A grid of zero or less keeps the old one, so the viewBox built from m_grid has a real
    // extent.
    if (grid == m_grid || grid <= 0)
        return;
    m_grid = grid;
    rebuild();
    emit gridChanged();
}

QByteArray PathIcon::document(const QString& path, const QColor& color, int grid)
{
    // The outline is our own data, but it goes into markup: keep it to the
    // characters path data is made of.
    QString d;
    d.reserve(path.size());
    for (const QChar c : path)
        if (c.isLetterOrNumber() || c == u' ' || c == u',' || c == u'.' || c == u'-' || c == u'+')
            d.append(c);
    // HexRgb drops the alpha, so opacity travels separately as fill-opacity.
    const QString size = QString::number(grid);
    return QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %1 %1">)"
                          R"(<path fill="%2" fill-opacity="%3" fill-rule="evenodd" d="%4"/></svg>)")
        .arg(size, color.name(QColor::HexRgb), QString::number(color.alphaF()), d)
        .toUtf8();
}

void PathIcon::rebuild()
{
    m_renderer.reset();
    if (!m_path.isEmpty()) {
        m_renderer = std::make_unique<QSvgRenderer>(document(m_path, m_color, m_grid));
        // An outline that does not parse leaves no renderer, and paint() then draws nothing.
        if (!m_renderer->isValid())
            m_renderer.reset();
    }
    update();
}

void PathIcon::paint(QPainter* painter)
{
    if (!m_renderer)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    m_renderer->render(painter, boundingRect());
}

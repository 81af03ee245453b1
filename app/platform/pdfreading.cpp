/*
 * Holds the arithmetic behind the PDF page's zoom, search and scroll controls. Everything but
 * create() is a static function of its arguments, so the page keeps the current zoom and hit and
 * passes them in each time. Zoom results stay within minZoom() and maxZoom(), and unusable input
 * falls back to a plain value.
 */
#include "platform/pdfreading.h"

#include <QJSEngine>
#include <QQuickItem>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Must stay ascending, since the searches below take the first match from either end; its ends
// equal minZoom() and maxZoom().
constexpr std::array kSteps{0.25, 0.33, 0.5, 0.67, 0.75, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0};
// A zoom this close to a step counts as that step, so a fitted 99.8 % goes to
// 110 % and not to 100 %.
constexpr qreal kNear = 0.005;

} // namespace

PdfReading* PdfReading::create(QQmlEngine*, QJSEngine*)
{
    auto* reading = new PdfReading();
    QJSEngine::setObjectOwnership(reading, QJSEngine::JavaScriptOwnership);
    return reading;
}

qreal PdfReading::clampZoom(qreal zoom)
{
    // NaN would pass through std::clamp unchanged, so it becomes 100 % here, as infinity does.
    if (!std::isfinite(zoom))
        return 1.0;
    return std::clamp(zoom, minZoom(), maxZoom());
}

qreal PdfReading::zoomIn(qreal zoom)
{
    const auto step = std::find_if(kSteps.begin(), kSteps.end(), [zoom](qreal s) { return s > zoom + kNear; });
    return step == kSteps.end() ? maxZoom() : *step;
}

qreal PdfReading::zoomOut(qreal zoom)
{
    // Searched from the top down: 1.2 gives 1.1, while 1.003 gives 0.9 because 1.0 is within
    // kNear.
    const auto step = std::find_if(kSteps.rbegin(), kSteps.rend(), [zoom](qreal s) { return s < zoom - kNear; });
    return step == kSteps.rend() ? minZoom() : *step;
}

qreal PdfReading::wheelZoom(qreal zoom, int angleDelta)
{
    // The inner clamp makes the start usable, the outer one limits the result: from 1.0, a delta
    // of 240 gives 1.44 and -120 about 0.83.
    return clampZoom(clampZoom(zoom) * std::pow(1.2, angleDelta / 120.0));
}

qreal PdfReading::fitWidth(qreal viewWidth, qreal pageWidth)
{
    // Written as negations so that NaN is caught along with zero and negative widths.
    if (!(viewWidth > 0) || !(pageWidth > 0))
        return 1.0;
    return clampZoom(viewWidth / pageWidth);
}

QString PdfReading::zoomText(qreal zoom)
{
    return QString::number(qRound(clampZoom(zoom) * 100)) + QLatin1Char('%');
}

int PdfReading::nextHit(int current, int count)
{
    if (count <= 0)
        return -1;
    return current < 0 || current >= count - 1 ? 0 : current + 1;
}

int PdfReading::previousHit(int current, int count)
{
    if (count <= 0)
        return -1;
    // An index beyond a list that has since shrunk also goes to the last hit: 7 of 5 gives 4.
    return current <= 0 || current >= count ? count - 1 : current - 1;
}

QString PdfReading::hitText(const QString& searched, int current, int count)
{
    if (searched.trimmed().isEmpty())
        return {};
    if (count <= 0)
        return QStringLiteral("No matches");
    if (current < 0 || current >= count)
        return count == 1 ? QStringLiteral("1 match") : QStringLiteral("%1 matches").arg(count);
    return QStringLiteral("hit %1 of %2").arg(current + 1).arg(count);
}

qreal PdfReading::readingLine(qreal contentY, qreal viewHeight, bool atStart, bool atEnd)
{
    // The start wins when both flags are set, as when the whole document fits the view. The line
    // lies one pixel inside the edge: at contentY 500 and height 800 the end gives 1299, the
    // middle 900.
    if (atStart)
        return contentY + std::min(1.0, viewHeight);
    if (atEnd)
        return contentY + std::max(0.0, viewHeight - 1);
    return contentY + viewHeight / 2;
}

QQuickItem* PdfReading::scrollerOf(QQuickItem* view)
{
    if (!view)
        return nullptr;
    const QList<QQuickItem*> children = view->childItems();
    // Matched by class name among the direct children only; null when none fits.
    const auto table
        = std::find_if(children.begin(), children.end(), [](QQuickItem* c) { return c->inherits("QQuickTableView"); });
    return table == children.end() ? nullptr : *table;
}

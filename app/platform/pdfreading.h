#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QQuickItem;

// The reading rules of the native PDF page: how far it zooms and in which
// steps, and how the find field walks through and names the hits. A zoom is
// the view's scale, 1 being one point to one logical pixel (100 %).
class PdfReading : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal minZoom READ minZoom CONSTANT)
    Q_PROPERTY(qreal maxZoom READ maxZoom CONSTANT)
public:
    static PdfReading* create(QQmlEngine*, QJSEngine*);

    static qreal minZoom() { return 0.25; }
    static qreal maxZoom() { return 4.0; }

    Q_INVOKABLE static qreal clampZoom(qreal zoom);
    // The next step of the zoom ladder above or below `zoom`; a zoom between
    // steps (after fitting the width, say) goes to the nearest step that way.
    Q_INVOKABLE static qreal zoomIn(qreal zoom);
    Q_INVOKABLE static qreal zoomOut(qreal zoom);
    // A wheel turns the zoom smoothly: a notch (120) is a fifth more or less.
    Q_INVOKABLE static qreal wheelZoom(qreal zoom, int angleDelta);
    // The zoom at which a page `pageWidth` points wide fills `viewWidth`.
    Q_INVOKABLE static qreal fitWidth(qreal viewWidth, qreal pageWidth);
    Q_INVOKABLE static QString zoomText(qreal zoom);

    // Hits are numbered from 0 and -1 is none yet; both ends wrap around.
    Q_INVOKABLE static int nextHit(int current, int count);
    Q_INVOKABLE static int previousHit(int current, int count);
    // What the find field says about `searched`: nothing before anything is
    // typed, the number of hits until one is shown, then which one it is.
    Q_INVOKABLE static QString hitText(const QString& searched, int current, int count);

    // Where, in the scrolled content, the page in view is read: the middle of
    // the view, but its top edge at the start of the document and its bottom
    // edge at the end, so the first and the last page are named even when a
    // small zoom fits several pages into the view.
    Q_INVOKABLE static qreal readingLine(qreal contentY, qreal viewHeight, bool atStart, bool atEnd);

    // The scrolling table inside a PdfMultiPageView (it keeps it to itself),
    // so the page can tell which page is in view and scroll to one.
    Q_INVOKABLE static QQuickItem* scrollerOf(QQuickItem* view);

private:
    PdfReading() = default;
};

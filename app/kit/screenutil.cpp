/*
 * Holds the window size and keyboard height that layouts bind to. One changed() signal covers
 * width, height and what is derived from the width: at 540 the scale is 540 / 360 = 1.5 and the
 * layout is still narrow.
 */
#include "kit/screenutil.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QJSEngine>
#include <QRectF>

ScreenUtil* ScreenUtil::instance()
{
    static auto* util = new ScreenUtil();
    return util;
}

ScreenUtil* ScreenUtil::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

ScreenUtil::ScreenUtil()
{
    // Tests of the sizes alone run without a QGuiApplication, and without a keyboard.
    if (qGuiApp) {
        connect(QGuiApplication::inputMethod(), &QInputMethod::keyboardRectangleChanged, this,
                &ScreenUtil::keyboardHeightChanged);
    }
}

// Read live from the input method, so there is no stored copy to keep in step.
qreal ScreenUtil::keyboardHeight() const
{
    return qGuiApp ? QGuiApplication::inputMethod()->keyboardRectangle().height() : 0;
}

// A width of zero or less is ignored, which keeps the scale positive.
void ScreenUtil::setWindowWidth(qreal width)
{
    if (qFuzzyCompare(width, m_width) || width <= 0)
        return;
    m_width = width;
    emit changed();
}

void ScreenUtil::setWindowHeight(qreal height)
{
    if (qFuzzyCompare(height, m_height) || height <= 0)
        return;
    m_height = height;
    emit changed();
}

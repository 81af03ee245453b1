#include "kit/screenutil.h"

#include <QJSEngine>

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

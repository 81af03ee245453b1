/*
 * Gives QML one shared HomeLayout, marked as C++-owned so no engine deletes it.
 */
#include "home/homelayout.h"

#include <QJSEngine>

HomeLayout* HomeLayout::create(QQmlEngine*, QJSEngine*)
{
    static auto* layout = new HomeLayout();
    QJSEngine::setObjectOwnership(layout, QJSEngine::CppOwnership);
    return layout;
}

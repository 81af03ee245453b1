#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Sizes of the home frame that follow from the window.
class HomeLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static HomeLayout* create(QQmlEngine*, QJSEngine*);

    // The left menu and the side-tab list: 40 % of the width, at most 400.
    Q_INVOKABLE static qreal leftMenuWidth(qreal availableWidth) { return qMin(availableWidth * 0.4, qreal(400)); }
    // Two entries a row; the last row may hold one.
    Q_INVOKABLE static int gridRows(int itemCount) { return itemCount <= 0 ? 0 : (itemCount + 1) / 2; }
    // The banner carousel: 60 % of the width, at most 330 on the desktop.
    Q_INVOKABLE static qreal sliderHeight(qreal availableWidth, bool desktop)
    {
        return desktop ? qMin(availableWidth * 0.6, qreal(330)) : availableWidth * 0.6;
    }

private:
    HomeLayout() = default;
};

#pragma once

#include "video/playercontrols.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The player component's small decisions that QML asks by name.
class PlayerStyles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The control set of a platform name as Qt.platform.os gives it.
    Q_INVOKABLE static int forPlatform(const QString& os) { return PlayerControls::styleForPlatform(os); }
    Q_INVOKABLE static QString speedText(double speed) { return PlayerControls::speedText(speed); }
};

#pragma once

#include <QObject>
#include <QVariantMap>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The small shared operations, for QML. The logic lives in the C++ functions
// these call, where it is tested.
class Utils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static Utils* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE static bool isEmpty(const QString& text);
    Q_INVOKABLE static QString capitalize(const QString& text);
    Q_INVOKABLE static QString formatDuration(qint64 milliseconds);
    // Input filters by name: "mobilrNumberAllow", "dotSpecialSymbolsallow".
    Q_INVOKABLE static QString applyFilter(const QString& filter, const QString& text);
    // Opens a web address outside the program; an empty one is reported in the
    // message bar ("Exception: Could not launch.").
    Q_INVOKABLE static bool openUrl(const QString& address);
    Q_INVOKABLE static void closeKeyboard();
    // A page route that slides in from the bottom edge over 300 ms.
    // The window manager's full screen, and back to the window as it was.
    Q_INVOKABLE static void enterFullScreen(QWindow* window);
    Q_INVOKABLE static void leaveFullScreen(QWindow* window);
    Q_INVOKABLE static QVariantMap createRoute(const QString& screen, const QVariantMap& properties = {});

private:
    // Created only through instance(): QML must use the same object.
    Utils() = default;
};

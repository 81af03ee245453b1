#pragma once

#include "core/enums.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// "Copy debug info": what a user hands on with a problem report. The program's
// version, the platform and the last lines of the log file, which was masked on
// its way in, so the text holds no secret.
class DebugInfo : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString label READ label CONSTANT)
public:
    static constexpr int kLogLines = 50;

    static DebugInfo* instance();
    static DebugInfo* create(QQmlEngine*, QJSEngine*);

    static QString label() { return QStringLiteral("Copy debug info"); }
    static QString copiedMessage() { return QStringLiteral("Debug info copied."); }

    Q_INVOKABLE QString debugInfo() const;
    // Puts debugInfo() on the clipboard and confirms in the message bar.
    Q_INVOKABLE void copyDebugInfo() const;

    // Whether a message-bar message offers the copy: the request layer's
    // failure that names no reason does, since only the log can tell more.
    static bool offeredWith(const QString& message, SnackbarType::Value type);

private:
    // Created only through instance(): QML must use the same object.
    DebugInfo() = default;
};

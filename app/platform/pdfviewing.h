#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// What the web-view PDF page may open: web addresses, and files that we saved
// in our own documents folder. Anything else (another local file, a script
// address, a custom scheme) is refused, so a note's address from the service
// can not make the page read the user's files.
class PdfViewing : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static PdfViewing* create(QQmlEngine*, QJSEngine*);

    // The address to load, or the empty text when there is nothing to load
    // (an empty address, or one that is refused).
    Q_INVOKABLE static QString webViewAddress(const QString& address);
    Q_INVOKABLE static bool isRefused(const QString& address);

private:
    PdfViewing() = default;
};

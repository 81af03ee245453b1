#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The route table: names of the static table and the route generator for names
// that take an argument.
// Screens are QML files of the module found by their component name; a name
// without a file (a screen that is not built yet) and any unknown route lead to
// the page "Page not founds".
class Routes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    struct Target
    {
        QString screen;         // component name, "PageNotFound" when the route is unknown
        QVariantMap properties; // initial properties of the screen
        bool found = false;
    };

    static Routes* instance();
    static Routes* create(QQmlEngine*, QJSEngine*);

    // `routes`: names of the static table and the screen each builds.
    static const QList<QPair<QString, Target>>& routes();

    // Names with arguments, checked in the table's order; a wrong or missing
    // argument gives the not-found page.
    static Target getRouteGenerate(const QString& name, const QVariant& argument);

    // The static table first, then the generator.
    static Target resolve(const QString& name, const QVariant& argument = {});

    // The file of a screen by component name, or of "Page not founds".
    Q_INVOKABLE QString screenUrl(const QString& screen) const;
    Q_INVOKABLE bool hasScreen(const QString& screen) const;
    // For a pane inside a frame with its own app bar: a missing screen shows
    // "Page not founds" without a second app bar.
    Q_INVOKABLE QString paneUrl(const QString& screen) const;

private:
    const QHash<QString, QUrl>& screens() const;

private:
    // Created only through instance(): QML must use the same object.
    Routes() = default;
};

#pragma once

#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The application root: its title, and the one instance of every state holder,
// each created on first lookup and kept for the whole run.
class MyApp : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString title READ title CONSTANT)
public:
    static MyApp* instance();
    static MyApp* create(QQmlEngine*, QJSEngine*);

    static QString title() { return QStringLiteral("QOR Live App"); }

    // Registers the state holders with QML, in the order of `Routes::providers`.
    static void registerProviders(const char* uri);

    QObject* provider(const QMetaObject* type);
    template <class T> T* provider() { return static_cast<T*>(provider(&T::staticMetaObject)); }
    // How many holders exist so far (they are made lazily).
    int createdProviders() const { return int(m_providers.size()); }

private:
    QHash<const QMetaObject*, QObject*> m_providers;

private:
    // Created only through instance(): QML must use the same object.
    MyApp() = default;
};

#pragma once

#include "session/session.h"

#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class AuthForms;
class DesktopNotifier;
class TestRows;

// The application root: its title, the session, and the one instance of every
// state holder, each created on first lookup and kept for the whole run. The
// root is where the parts meet: it hands each holder what it uses and connects
// the request layer's reports (busy, session expired) to the screens.
class MyApp : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(Session* session READ session CONSTANT)
    // True once the main window's first frame is on screen: what stands behind
    // the splash (the page stack, the overlays, the fonts) is made from then on.
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)
public:
    // One state holder of the registry: how the root makes it.
    struct ProviderEntry
    {
        const char* name;
        const QMetaObject* type;
        QObject* (*make)(MyApp& root);
    };

    static MyApp* instance();
    static MyApp* create(QQmlEngine*, QJSEngine*);

    static QString title() { return QStringLiteral("QOR Live App"); }

    // `providers`: the state holders, in the design's order.
    static const QList<ProviderEntry>& providers();
    // Tells the holders' QML declarations (kit/holders.h) that QML meets the
    // root's instances, the screen helpers that work on them included.
    static void registerProviders();

    QObject* provider(const QMetaObject* type);
    template <class T> T* provider() { return static_cast<T*>(provider(&T::staticMetaObject)); }
    // How many holders exist so far (they are made lazily).
    int createdProviders() const { return int(m_providers.size()); }

    Session* session() const { return m_session; }
    // What the sign-in and recovery screens' buttons do.
    AuthForms* authForms();
    // What the test lists' rows show and do; made on first use.
    TestRows* testRows();
    // The desktop's notifications; made on first use.
    DesktopNotifier* notifier();

    bool started() const { return m_started; }
    void setStarted();

signals:
    void startedChanged();

private:
    Session* m_session;
    QHash<const QMetaObject*, QObject*> m_providers;
    AuthForms* m_authForms = nullptr;
    TestRows* m_testRows = nullptr;
    DesktopNotifier* m_notifier = nullptr;
    bool m_started = false;

private:
    // Created only through instance(): QML must use the same object.
    MyApp();
};

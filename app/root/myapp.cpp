/*
 * Builds the application root and hands out the objects that live as long as it does. They are
 * made on first request with the root as parent, then served from a hash or a member pointer, so
 * later callers share the same instance. Making one may ask the root for others, which are then
 * made first.
 */
#include "root/myapp.h"

#include "api/apiclient.h"
#include "exams/testprovider.h"
#include "exams/testrows.h"
#include "kit/navigator.h"
#include "platform/desktopnotifier.h"
#include "session/authforms.h"
#include "session/userprovider.h"

#include <QJSEngine>

MyApp::MyApp() : m_session(new Session(this))
{
    // The request layer knows no screen: what it reports is shown here.
    ApiClient* api = ApiClient::instance();
    Navigator* navigator = Navigator::instance();
    connect(api, &ApiClient::busyStarted, navigator, &Navigator::showGlobalProgressDialog);
    connect(api, &ApiClient::busyEnded, navigator, &Navigator::closeGlobalProgressDialog);
    connect(api, &ApiClient::sessionExpired, m_session, &Session::expire);
}

MyApp* MyApp::instance()
{
    // Made on the first call and never deleted. The constructor must not call instance(), as the
    // static would still be initialising.
    static auto* root = new MyApp();
    return root;
}

MyApp* MyApp::create(QQmlEngine*, QJSEngine*)
{
    // Without this the QML engine would take ownership of the singleton and could delete it while
    // C++ still uses it.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QObject* MyApp::provider(const QMetaObject* type)
{
    if (QObject* existing = m_providers.value(type))
        return existing;
    for (const ProviderEntry& e : providers()) {
        if (e.type == type) {
            // make() may call provider() again for what the holder needs. The holder enters the
            // hash only after make() returns, so two holders that ask for each other while being
            // made would recurse without end.
            QObject* holder = e.make(*this);
            m_providers.insert(type, holder);
            return holder;
        }
    }
    // A type absent from the registry is a programming error and ends the program.
    qFatal("%s is not a state holder of the application", type->className());
}

TestRows* MyApp::testRows()
{
    if (!m_testRows)
        m_testRows = new TestRows(session(), provider<TestProvider>(), this);
    return m_testRows;
}

DesktopNotifier* MyApp::notifier()
{
    if (!m_notifier)
        m_notifier = new DesktopNotifier(this);
    return m_notifier;
}

AuthForms* MyApp::authForms()
{
    if (!m_authForms)
        m_authForms = new AuthForms(provider<UserProvider>(), this);
    return m_authForms;
}

void MyApp::setStarted()
{
    // The flag only goes from false to true, so startedChanged is emitted once at most.
    if (m_started)
        return;
    m_started = true;
    emit startedChanged();
}

#include "core/myapp.h"

#include "kit/routes.h"

#include <QJSEngine>

MyApp* MyApp::instance()
{
    static auto* root = new MyApp();
    return root;
}

MyApp* MyApp::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void MyApp::registerProviders(const char* uri)
{
    for (const Routes::ProviderEntry& e : Routes::providers())
        e.registerQml(uri);
}

QObject* MyApp::provider(const QMetaObject* type)
{
    if (QObject* existing = m_providers.value(type))
        return existing;
    for (const Routes::ProviderEntry& e : Routes::providers()) {
        if (e.type == type) {
            QObject* holder = e.make(this);
            m_providers.insert(type, holder);
            return holder;
        }
    }
    qFatal("%s is not a state holder of the application", type->className());
}

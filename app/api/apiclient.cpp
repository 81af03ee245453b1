#include "api/apiclient.h"

#include "utils/config.h"

#include <QJSEngine>

ApiClient* ApiClient::instance()
{
    static auto* client = new ApiClient();
    return client;
}

ApiClient* ApiClient::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void ApiClient::configureClient()
{
    const Config* config = Config::instance();
    m_baseUrl = config->baseUrl();
    m_connectTimeoutMs = config->connectTimeoutMs();
    m_receiveTimeoutMs = config->receiveTimeoutMs();
    m_configured = true;
}

QHash<QByteArray, QByteArray> ApiClient::getHeaders()
{
    return {{"Content-Type", "application/x-www-form-urlencoded"},
            {"Authorization", Config::instance()->clientKey().toUtf8()}};
}

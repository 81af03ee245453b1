#pragma once

#include "core/displaytext.h"

#include "home/termspolicyres.h"
#include "session/authproviderbase.h"

#include <QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One information page (terms, privacy, about, contact). Each page makes its own
// holder and drops it when it closes; nothing is cached.
class TermsAndPolicyProvider : public AuthProviderBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool hasPage READ hasPage NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(PageState::Value pageState READ pageState NOTIFY changed)
public:
    using AuthProviderBase::AuthProviderBase;

    // The page key the service knows each kind by.
    static QString slug(PolicyType::Value type);

    // The page as the web view shows it: scripts are refused by the page's own
    // content policy (and the view runs none), and each picture shows a small
    // green spinner until it has loaded.
    Q_INVOKABLE static QString pageHtml(const QString& description);

    QCoro::Task<> getTermsPolicyTask(PolicyType::Value type);
    Q_INVOKABLE void getTermsPolicy(PolicyType::Value type) { getTermsPolicyTask(type); }

    QString error() const { return displaytext::shown(m_error, 1000); }
    bool hasPage() const { return m_page.has_value(); }
    QString description() const { return m_page ? displaytext::shown(m_page->description, -1) : QString(); }
    PageState::Value pageState() const { return m_loads.state(status(), hasPage()); }

private:
    QString m_error;
    std::optional<TermsPolicyRes> m_page;
    PageLoads m_loads;
};

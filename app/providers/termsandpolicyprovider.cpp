/*
 * Fetches one information page by its slug and keeps either the page or an error text. The status
 * goes to loading before the request and to loaded after it, whatever the outcome.
 */
#include "providers/termsandpolicyprovider.h"

#include "api/apiclient.h"
#include "models/jsonreader.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcInfoPage, "qor.infopage", QtInfoMsg)

namespace {

// Information pages are public: no token travels with them.
Form slugForm(PolicyType::Value type)
{
    return Form{{QStringLiteral("slug"), TermsAndPolicyProvider::slug(type)}};
}

const QString kPath = QStringLiteral("/info-page");
const QString kSomethingWrong = QStringLiteral("Something went wrong.");

} // namespace

QString TermsAndPolicyProvider::slug(PolicyType::Value type)
{
    // Without a default case the compiler can warn when a new page type has no slug; a value
    // outside the enum gives an empty text.
    switch (type) {
    case PolicyType::terms:
        return QStringLiteral("terms-conditions");
    case PolicyType::privacy:
        return QStringLiteral("privacy-policy");
    case PolicyType::aboutUs:
        return QStringLiteral("about-us");
    case PolicyType::contactUs:
        return QStringLiteral("contact-us");
    }
    return {};
}

QCoro::Task<> TermsAndPolicyProvider::getTermsPolicyTask(PolicyType::Value type)
{
    setStatus(Status::loading);
    const ApiResponse response = co_await apiRequest(slugForm(type), kPath);
    if (!response.status) {
        // The previous page is dropped, so a failed request does not leave another page's text
        // standing.
        m_page.reset();
        m_error = response.messageText();
    } else {
        try {
            // Thrown here to share the handling of a page that fromJson() cannot read: details to
            // the debug log, a general text for the user.
            if (!response.data.isObject())
                throw json::ParseError(QStringLiteral("the page is not an object"));
            m_page = TermsPolicyRes::fromJson(response.data.toObject());
        } catch (const json::ParseError& e) {
            qCDebug(lcInfoPage) << e.what();
            m_page.reset();
            m_error = kSomethingWrong;
        }
    }
    // Set last, once page and error are settled; loaded means finished, not successful.
    setStatus(Status::loaded);
}

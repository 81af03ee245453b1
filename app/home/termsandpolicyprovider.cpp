/*
 * Loads one information page from the service and wraps HTML for a web view. A load sets the
 * loading status, takes a generation number and awaits the reply, then leaves either a parsed page
 * or an error text before the status becomes loaded. Page and error are therefore settled by the
 * time of that last status change. pageHtml stands apart from the load and works on the text it is
 * handed.
 */
#include "home/termsandpolicyprovider.h"

#include "api/apiclient.h"
#include "core/jsonreader.h"
#include "core/logcategories.h"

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
    // A value outside the four cases gives a null string, which slugForm still puts in the form.
    return {};
}

QCoro::Task<> TermsAndPolicyProvider::getTermsPolicyTask(PolicyType::Value type)
{
    setStatus(Status::loading);
    const quint64 generation = m_loads.begin();
    const ApiResponse response = co_await apiRequest(slugForm(type), kPath);
    // By now a newer load may own the page, the error and the status, so a late reply must leave
    // before touching them.
    if (!m_loads.isLatest(generation))
        co_return; // a retry was asked for since
    if (!response.status) {
        m_page.reset();
        m_error = response.messageText();
    } else {
        try {
            if (!response.data.isObject())
                throw json::ParseError(QStringLiteral("the page is not an object"));
            m_page = TermsPolicyRes::fromJson(response.data.toObject());
        } catch (const json::ParseError& e) {
            // The parse detail goes to the debug log; the user gets the general text instead.
            qCDebug(lcInfoPage) << e.what();
            m_page.reset();
            m_error = kSomethingWrong;
        }
    }
    // A missing page marks the load as failed, which covers both a refused and an unreadable
    // reply.
    m_loads.end(!m_page);
    setStatus(Status::loaded);
}

QString TermsAndPolicyProvider::pageHtml(const QString& description)
{
    // %23 is an encoded #, since a bare one would start a fragment in the data URL. The SVG keeps
    // to single quotes because the style rule puts the URL in double quotes.
    static const QString spinner = QStringLiteral(
        "data:image/svg+xml;utf8,<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20' viewBox='0 0 20 20'>"
        "<circle cx='10' cy='10' r='8' fill='none' stroke='%232A6900' stroke-width='2' stroke-dasharray='30 20'>"
        "<animateTransform attributeName='transform' type='rotate' from='0 10 10' to='360 10 10' dur='1s' "
        "repeatCount='indefinite'/></circle></svg>");
    // arg() runs on the head alone, before the description is joined on, so a "%1" inside the
    // page's own text stays as it is.
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset='utf-8'>"
                          "<meta http-equiv='Content-Security-Policy' content=\"script-src 'none'; object-src 'none'\">"
                          "<style>body{font-family:Rubik,sans-serif;font-size:14px;margin:0 0 16px 0;color:#000;}"
                          "img{max-width:100%;min-width:20px;min-height:20px;background:url(\"%1\") center no-repeat;}"
                          "table{border-collapse:collapse;}td,th{border:1px solid #ccc;padding:4px;}</style>"
                          "</head><body>")
               .arg(spinner)
        + description + QStringLiteral("</body></html>");
}

#include "platform/urllauncher.h"

#include "core/logcategories.h"

#include <QDesktopServices>

namespace urllauncher {
namespace {

std::function<bool(const QUrl&)>& opener()
{
    static std::function<bool(const QUrl&)> slot = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return slot;
}

} // namespace

void setOpener(std::function<bool(const QUrl&)> replacement)
{
    opener() = std::move(replacement);
}

Result openUrl(const QString& address)
{
    if (address.isEmpty())
        return Result::Empty;
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool web = url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
    if (!web || !opener()(url)) {
        qCWarning(lcLauncher).noquote() << "Could not launch " + address;
        return Result::Refused;
    }
    return Result::Opened;
}

} // namespace urllauncher

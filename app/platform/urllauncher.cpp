#include "platform/urllauncher.h"

#include "core/logcategories.h"
#include "core/privatefiles.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace urllauncher {
namespace {

// The desktop's opener with the user's own file mask: qor runs with a
// narrow one, and a browser it starts would otherwise keep the user's
// downloads from everyone else for good. The address is an argument of the
// shell, never part of its script.
bool openWithUserMask(const QUrl& url)
{
#ifdef Q_OS_LINUX
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty()) {
        const QString script
            = QStringLiteral("umask %1; exec \"$0\" \"$1\"").arg(privatefiles::userMask(), 3, 8, QLatin1Char('0'));
        return QProcess::startDetached(QStringLiteral("/bin/sh"),
                                       {QStringLiteral("-c"), script, xdgOpen, url.toString(QUrl::FullyEncoded)});
    }
#endif
    return QDesktopServices::openUrl(url);
}

std::function<bool(const QUrl&)>& opener()
{
    static std::function<bool(const QUrl&)> slot = &openWithUserMask;
    return slot;
}

} // namespace

void setOpener(std::function<bool(const QUrl&)> replacement)
{
    opener() = replacement ? std::move(replacement) : std::function<bool(const QUrl&)>(&openWithUserMask);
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

#include "platform/desktopnotifier.h"

#include "core/logcategories.h"

#include <QGuiApplication>
#include <QVariantMap>

#ifdef QOR_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#endif

namespace {
#ifdef QOR_HAVE_DBUS
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// A desktop that sits on a call does not hold the notice up for long.
constexpr int kCallTimeoutMs = 5000;
#endif
} // namespace

DesktopNotifier::DesktopNotifier(QObject* parent) : QObject(parent)
{}

void DesktopNotifier::unavailable(const QString& why)
{
    if (!m_toldUnavailable) {
        m_toldUnavailable = true;
        qCInfo(lcNotify).noquote() << "desktop notifications are not available (" + why + "); none are shown";
    }
    emit failed();
}

void DesktopNotifier::notify(const QString& summary, const QString& body)
{
#ifdef QOR_HAVE_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        unavailable(QStringLiteral("no session bus"));
        return;
    }
    // The desktop file names the program and its icon to the desktop.
    const QString app = QGuiApplication::desktopFileName();
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), app},
                            {QStringLiteral("urgency"), QVariant::fromValue(uchar(1))}};
    call << QCoreApplication::applicationName() << uint(0) << app << summary << body.toHtmlEscaped() << QStringList()
         << hints << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            unavailable(reply.error().name());
            return;
        }
        emit shown(reply.value());
    });
#else
    Q_UNUSED(summary)
    Q_UNUSED(body)
    unavailable(QStringLiteral("built without D-Bus"));
#endif
}

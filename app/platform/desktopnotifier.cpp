#include "platform/desktopnotifier.h"

#include "core/logcategories.h"

#include <QGuiApplication>
#include <QVariantMap>

#ifdef QOR_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusError>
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

// The service tells clicks and closes to every client on the bus: only the
// numbers it gave this program's notifications are looked at.
void DesktopNotifier::listen()
{
#ifdef QOR_HAVE_DBUS
    if (m_listening)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    m_listening = bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                              SLOT(actionInvoked(uint, QString)))
        && bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                       SLOT(notificationClosed(uint, uint)));
    if (!m_listening)
        qCInfo(lcNotify) << "clicks on notifications cannot be followed:" << bus.lastError().message();
#endif
}

void DesktopNotifier::actionInvoked(uint id, const QString& action)
{
    if (action != QLatin1String("default"))
        return;
    const std::function<void()> open = m_open.take(id);
    if (open)
        open();
}

void DesktopNotifier::notificationClosed(uint id, uint)
{
    m_open.remove(id);
}

void DesktopNotifier::notify(const QString& summary, const QString& body, std::function<void()> open)
{
#ifdef QOR_HAVE_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        unavailable(QStringLiteral("no session bus"));
        return;
    }
    QStringList actions;
    if (open) {
        listen();
        // "default" is the click on the notification itself; the label is
        // what a desktop that draws a button shows.
        actions << QStringLiteral("default") << QCoreApplication::translate("DesktopNotifier", "Open");
    }
    // The desktop file names the program and its icon to the desktop.
    const QString app = QGuiApplication::desktopFileName();
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), app},
                            {QStringLiteral("urgency"), QVariant::fromValue(uchar(1))}};
    call << QCoreApplication::applicationName() << uint(0) << app << summary << body.toHtmlEscaped() << actions << hints
         << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, open = std::move(open)](QDBusPendingCallWatcher* w) mutable {
                w->deleteLater();
                const QDBusPendingReply<uint> reply = *w;
                if (reply.isError()) {
                    unavailable(reply.error().name());
                    return;
                }
                if (open)
                    m_open.insert(reply.value(), std::move(open));
                emit shown(reply.value());
            });
#else
    Q_UNUSED(summary)
    Q_UNUSED(body)
    Q_UNUSED(open)
    unavailable(QStringLiteral("built without D-Bus"));
#endif
}

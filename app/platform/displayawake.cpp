/*
 * Holds a screen-saver inhibit over D-Bus for as long as the object is active. setActive() records
 * the wish and starts an asynchronous Inhibit call; the answer brings a cookie, which release()
 * later hands back through UnInhibit. The wish and the grant can be out of step while a call is on
 * its way, so the reply handler looks at the wish again before it keeps the cookie. Built without
 * D-Bus, it only logs.
 */
#include "platform/displayawake.h"

#include "core/logcategories.h"

#include <QCoreApplication>

#ifdef QOR_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#endif

namespace {
#ifdef QOR_HAVE_DBUS
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");

// A free function, because the reply handler must be able to hand a cookie back after the
// DisplayAwake is gone. The answer to the call is not waited for.
void uninhibit(uint cookie)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
    call << cookie;
    QDBusConnection::sessionBus().asyncCall(call);
}
#endif
} // namespace

DisplayAwake::DisplayAwake(QString reason, QObject* parent) : QObject(parent), m_reason(std::move(reason))
{}

// Gives back a cookie already held. If the Inhibit call is still unanswered there is none yet, and
// the reply handler returns the grant when it finds its QPointer empty.
DisplayAwake::~DisplayAwake()
{
    release();
}

void DisplayAwake::setActive(bool active)
{
    if (active == m_active)
        return;
    // Set before either call, since the reply handler decides by this flag. An attempt that failed
    // leaves it true, so the next attempt comes only after a change to inactive and back.
    m_active = active;
    if (active)
        inhibit();
    else
        release();
}

void DisplayAwake::inhibit()
{
#ifdef QOR_HAVE_DBUS
    // Off and on again during a pending call sends no second Inhibit: the first answer then finds
    // the object active and its cookie is kept. Two calls would bring two cookies with room for
    // only one.
    if (m_pending || m_cookie)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCInfo(lcAwake) << "no session bus: the display may blank during playback";
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
    call << QCoreApplication::applicationName() << m_reason;
    m_pending = true;
    // The answer may come after this object is gone: the watcher is not its
    // child, and a grant that nobody holds any more is handed back at once.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
            [self = QPointer<DisplayAwake>(this)](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<uint> reply = *w;
                // Cleared before the error check, so that a failed call does not block later
                // attempts.
                if (self)
                    self->m_pending = false;
                if (reply.isError()) {
                    qCInfo(lcAwake) << "no screen saver to hold off:" << reply.error().message();
                    return;
                }
                // Playback may have stopped, or the page closed, while the call was on its way.
                if (!self || !self->m_active) {
                    uninhibit(reply.value());
                    return;
                }
                self->m_cookie = reply.value();
                qCDebug(lcAwake) << "display kept awake" << self->m_cookie;
                emit self->holdingChanged();
            });
#else
    qCDebug(lcAwake) << "keeping the display awake is not supported here";
#endif
}

void DisplayAwake::release()
{
#ifdef QOR_HAVE_DBUS
    if (!m_cookie)
        return;
    uninhibit(m_cookie);
    qCDebug(lcAwake) << "display released" << m_cookie;
    // Zero means no cookie is held. It is cleared before the signal, so a slot that asks holding()
    // already sees false.
    m_cookie = 0;
    emit holdingChanged();
#endif
}

#pragma once
// A session bus of the test's own and a screen saver on it that records what it
// is asked to hold off, speaking the freedesktop screen-saver interface.
//   int main(...) { PrivateSessionBus bus; ... QGuiApplication app(...); ... }  // before any bus use
//   ScreenSaver saver; QVERIFY(saver.attach(bus.address));
//   ... QTRY_COMPARE(saver.held.size(), 1);
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <sys/types.h>

// Starts `dbus-daemon --session` and points this process's session bus at it;
// stops it at the end. Construct it before the application object.
struct PrivateSessionBus
{
    QString address;
    pid_t pid = 0;

    PrivateSessionBus()
    {
        FILE* out = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        if (!out)
            return;
        char line[512];
        if (fgets(line, sizeof line, out))
            address = QString::fromLocal8Bit(line).trimmed();
        if (fgets(line, sizeof line, out))
            pid = QByteArray(line).trimmed().toInt();
        pclose(out);
        if (!address.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", address.toLocal8Bit());
    }
    ~PrivateSessionBus()
    {
        if (pid > 0)
            kill(pid, SIGTERM);
    }
};

class ScreenSaver : public QDBusVirtualObject
{
public:
    QSet<uint> held;          // cookies granted and not handed back
    QStringList inhibitCalls; // "application|reason" of every Inhibit
    int releases = 0;

    ~ScreenSaver() override { detach(); }

    // Serves the screen saver on the bus at `address` under its well-known name.
    bool attach(const QString& address)
    {
        m_bus = QDBusConnection::connectToBus(address, QStringLiteral("test-screen-saver"));
        return m_bus.isConnected() && m_bus.registerVirtualObject(QStringLiteral("/org/freedesktop/ScreenSaver"), this)
            && m_bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"));
    }
    // Leaves the bus: nobody answers the screen-saver calls any more.
    void detach()
    {
        if (!m_bus.isConnected())
            return;
        m_bus.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
        m_bus.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
        QDBusConnection::disconnectFromBus(QStringLiteral("test-screen-saver"));
        m_bus = QDBusConnection(QString());
    }

    QString introspect(const QString&) const override
    {
        return QStringLiteral("<interface name=\"org.freedesktop.ScreenSaver\">"
                              "<method name=\"Inhibit\"><arg type=\"s\" direction=\"in\"/>"
                              "<arg type=\"s\" direction=\"in\"/><arg type=\"u\" direction=\"out\"/></method>"
                              "<method name=\"UnInhibit\"><arg type=\"u\" direction=\"in\"/></method>"
                              "</interface>");
    }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QList<QVariant> args = message.arguments();
        if (message.member() == QLatin1String("Inhibit") && args.size() == 2) {
            const uint cookie = ++m_next;
            held.insert(cookie);
            inhibitCalls << args[0].toString() + '|' + args[1].toString();
            connection.send(message.createReply(QVariant::fromValue(cookie)));
            return true;
        }
        if (message.member() == QLatin1String("UnInhibit") && args.size() == 1) {
            held.remove(args[0].toUInt());
            ++releases;
            connection.send(message.createReply());
            return true;
        }
        return false;
    }

private:
    QDBusConnection m_bus{QString()};
    uint m_next = 100;
};

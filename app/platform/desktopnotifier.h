#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

// Desktop notifications: org.freedesktop.Notifications over the session bus
// (the notification bubble of every Linux desktop). Where no session bus or
// no notification service answers, the first failure is logged and every
// notification is left out; nothing else changes.
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    explicit DesktopNotifier(QObject* parent = nullptr);

    // Plain texts: the service may read the body as markup, so it is escaped.
    // With `open`, a click on the notification (its default action) runs it,
    // once; a notification closed unclicked forgets it.
    void notify(const QString& summary, const QString& body, std::function<void()> open = {});

signals:
    // The service took a notification and gave it this number (tests, logs).
    void shown(uint id);
    // No service took it.
    void failed();

private slots:
    void actionInvoked(uint id, const QString& action);
    void notificationClosed(uint id, uint reason);

private:
    void unavailable(const QString& why);
    void listen();
    bool m_toldUnavailable = false;
    bool m_listening = false;
    QHash<uint, std::function<void()>> m_open;
};

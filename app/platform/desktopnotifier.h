#pragma once

#include <QObject>
#include <QString>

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
    void notify(const QString& summary, const QString& body);

signals:
    // The service took a notification and gave it this number (tests, logs).
    void shown(uint id);
    // No service took it.
    void failed();

private:
    void unavailable(const QString& why);
    bool m_toldUnavailable = false;
};

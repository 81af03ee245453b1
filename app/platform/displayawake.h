#pragma once

#include <QObject>
#include <QString>

// Keeps the display from blanking while it is active: the freedesktop
// screen-saver inhibit over the session bus, released when it becomes inactive
// or is destroyed. Where no session bus or no screen saver answers, it logs
// that once and does nothing.
class DisplayAwake : public QObject
{
    Q_OBJECT
public:
    explicit DisplayAwake(QString reason, QObject* parent = nullptr);
    ~DisplayAwake() override;

    void setActive(bool active);
    bool active() const { return m_active; }
    // The screen saver has granted the inhibit (and it is not yet released).
    bool holding() const { return m_cookie != 0; }

signals:
    // The inhibit was granted or released (for tests and logs).
    void holdingChanged();

private:
    void inhibit();
    void release();

    QString m_reason;
    bool m_active = false;
    bool m_pending = false; // an Inhibit call is on its way
    uint m_cookie = 0;
};

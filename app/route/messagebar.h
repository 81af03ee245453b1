#pragma once

#include "utils/enums.h"

#include <QObject>
#include <QQueue>
#include <QTimer>

// The message bar at the bottom of the window. A message that arrives while
// another shows waits its turn; each shows for its own number of seconds.
class MessageBar : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showing READ showing NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(SnackbarType::Value type READ type NOTIFY changed)
public:
    // `msPerSecond` lets tests run the durations faster.
    explicit MessageBar(int msPerSecond = 1000, QObject* parent = nullptr);

    void show(const QString& text, int seconds, SnackbarType::Value type);
    Q_INVOKABLE void dismiss(); // hides the current message; the next one follows

    bool showing() const { return m_current.has_value(); }
    QString text() const { return m_current ? m_current->text : QString(); }
    SnackbarType::Value type() const { return m_current ? m_current->type : SnackbarType::error; }
    int queued() const { return int(m_queue.size()); }

signals:
    void changed();

private:
    struct Message {
        QString text;
        int seconds;
        SnackbarType::Value type;
    };
    void next();

    int m_msPerSecond;
    QTimer m_timer;
    std::optional<Message> m_current;
    QQueue<Message> m_queue;
};

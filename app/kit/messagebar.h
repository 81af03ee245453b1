#pragma once

#include "core/enums.h"

#include <QObject>
#include <QQueue>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The message bar at the bottom of the window. A message that arrives while
// another shows waits its turn; each shows for its own number of seconds. A
// message may carry one action (a label and what it does), drawn as a button.
class MessageBar : public QObject
{
    Q_OBJECT
    // Known to QML as the type of `Navigator.messageBar`; the navigator owns the one there is.
    QML_ELEMENT
    QML_UNCREATABLE("The message bar is Navigator.messageBar.")
    Q_PROPERTY(bool showing READ showing NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(SnackbarType::Value type READ type NOTIFY changed)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY changed)
public:
    static constexpr qsizetype kMaxText = 1000;
    struct Action
    {
        QString label;
        std::function<void()> run;
    };
    // A message with an action shows at least this long, so there is time to
    // reach its button.
    static constexpr int kActionSeconds = 4;

    // `msPerSecond` lets tests run the durations faster.
    explicit MessageBar(int msPerSecond = 1000, QObject* parent = nullptr);

    void show(const QString& text, int seconds, SnackbarType::Value type, Action action = {});
    Q_INVOKABLE void dismiss(); // hides the current message; the next one follows
    // Hides the current message and runs its action (pressed once, it is gone).
    Q_INVOKABLE void runAction();

    bool showing() const { return m_current.has_value(); }
    QString text() const { return m_current ? m_current->text : QString(); }
    SnackbarType::Value type() const { return m_current ? m_current->type : SnackbarType::error; }
    QString actionLabel() const { return m_current ? m_current->action.label : QString(); }
    int queued() const { return int(m_queue.size()); }

signals:
    void changed();

private:
    struct Message
    {
        QString text;
        int seconds;
        SnackbarType::Value type;
        Action action;
    };
    void next();

    int m_msPerSecond;
    QTimer m_timer;
    std::optional<Message> m_current;
    QQueue<Message> m_queue;
};

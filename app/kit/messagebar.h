#pragma once

#include "core/enums.h"

#include <QObject>
#include <QQueue>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The message bar at the bottom of the window. A message that arrives while
// another shows waits its turn (so a new one never hides an unread error); each
// shows for its own number of seconds, but never shorter than it takes to read
// it. A message may carry one action (a label and what it does), drawn as a
// button. While the pointer rests on the bar or it has the focus the message
// stays (`setHeld`).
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
    Q_PROPERTY(bool held READ held NOTIFY changed)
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
    // Reading time: about 60 ms a character, and an error at least 3 seconds,
    // whatever shorter time the caller asked for.
    static constexpr int kMsPerCharacter = 60;
    static constexpr int kErrorSeconds = 3;

    // `msPerSecond` lets tests run the durations faster.
    explicit MessageBar(int msPerSecond = 1000, QObject* parent = nullptr);

    void show(const QString& text, int seconds, SnackbarType::Value type, Action action = {});
    Q_INVOKABLE void dismiss(); // hides the current message; the next one follows
    // Hides the current message and runs its action (pressed once, it is gone).
    Q_INVOKABLE void runAction();
    // Holds the current message while the user is on it; released, it stays
    // for what was left of its time (at least a second).
    Q_INVOKABLE void setHeld(bool held);
    // How long a message shows, in the bar's milliseconds.
    int durationMs(const QString& text, int seconds, SnackbarType::Value type, bool hasAction) const;

    bool showing() const { return m_current.has_value(); }
    QString text() const { return m_current ? m_current->text : QString(); }
    SnackbarType::Value type() const { return m_current ? m_current->type : SnackbarType::error; }
    QString actionLabel() const { return m_current ? m_current->action.label : QString(); }
    int queued() const { return int(m_queue.size()); }
    bool held() const { return m_held; }

signals:
    void changed();

private:
    struct Message
    {
        QString text;
        int durationMs;
        SnackbarType::Value type;
        Action action;
    };
    void next();

    int m_msPerSecond;
    QTimer m_timer;
    std::optional<Message> m_current;
    QQueue<Message> m_queue;
    bool m_held = false;
    int m_leftMs = 0;
};

#pragma once

#include "api/apiresponse.h"
#include "api/form.h"
#include "api/repeatedarray.h"
#include "kit/holders.h"
#include "kit/providerbase.h"
#include "kit/recordmodel.h"
#include "live/livechatmessageres.h"
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <optional>

class Session;
class TimerService;

// The chat of the live class being watched. It keeps no loading status of its
// own: its notifications only ask the chat pane to redraw. While a player is
// open the chat is reloaded on the shared timer.
class LiveChatProvider : public ProviderBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // QML meets the root's holder (see kit/holders.h).
    static LiveChatProvider* create(QQmlEngine*, QJSEngine*) { return holders::create<LiveChatProvider>(); }

private:
    Q_PROPERTY(bool hasChat READ hasChat NOTIFY changed)
    Q_PROPERTY(RecordModelBase* messages READ messages CONSTANT)
    // Why the latest chat reply shown brought no chat (the request layer's
    // text or the service's refusal); empty once a load brings the chat. The
    // chat pane shows it where the messages would be, so a chat that keeps
    // failing says so in one place instead of a message every poll.
    Q_PROPERTY(QString chatError READ chatError NOTIFY changed)
public:
    LiveChatProvider(Session* session, TimerService* timer, QObject* parent = nullptr);

    // The most messages the chat keeps. A reply holds the newest messages the
    // service has; those that have left it since they were shown are kept up
    // to this number.
    static constexpr qsizetype kKeptMessages = 5000;

    // Loads the chat. Replies can overtake each other (the polls do not wait for
    // each other); one for an older request than the reply shown is dropped.
    QCoro::Task<> getAllChatTask(Form form, bool showProgress = true);
    // Posts the message; on success reloads with `refresh` (not awaited).
    // Answers the reply's status.
    QCoro::Task<bool> sendMessageTask(Form message, Form refresh);

    // The player's forms.
    Form chatLoadForm(qint64 videoId) const;
    Form messageForm(const QString& text, qint64 videoId, qint64 subjectId) const;

    // The player opened: loads at once with the progress dialog, then every
    // period of the timer without it, until stopPolling().
    Q_INVOKABLE void startPolling(qint64 videoId);
    Q_INVOKABLE void stopPolling();
    // Sends the text as typed; `sendFinished` tells the player whether to
    // empty its input.
    Q_INVOKABLE void sendMessage(const QString& text, qint64 videoId, qint64 subjectId);

    // Whether the latest reply shown was read; its teacher, when it named one.
    bool hasChat() const { return m_hasChat; }
    QString chatError() const { return m_chatError; }
    const std::optional<TeacherInfo>& teacherInfo() const { return m_teacher; }
    RecordModel<Chat>* messages() { return &m_messages; }
    // Shows a chat reply: its messages, or none for a refused or unreadable one.
    // With `reading`, the reply was read by it, maybe without the messages it
    // repeats from the chat on screen: then the new ones are added at the end.
    // A reply read whole is matched with the rows on screen by its messages
    // (two are the same when every field is): what it repeats stays and the
    // rest is added; a reply that does not take up where the rows end is
    // redrawn in place. Either way the rows on screen stay, up to
    // kKeptMessages. `chat` is the reply's data when the request layer read it
    // already.
    void showReply(const ApiResponse& response, const RepeatedArray* reading = nullptr,
                   std::optional<LiveChatMessageRes> chat = std::nullopt);
    // How a chat reply is to be read: against the messages on screen.
    RepeatedArray chatReading() const;
    // How many loads were started, polls included.
    int loadsStarted() const { return int(m_requested); }

signals:
    void sendFinished(bool status);

private:
    // Adds the messages at the end, the oldest rows going past kKeptMessages.
    void addMessages(QList<Chat> added);

    Session* m_session; // the token of every request
    TimerService* m_timer;
    bool m_hasChat = false;
    QString m_chatError;
    std::optional<TeacherInfo> m_teacher;
    RecordModel<Chat> m_messages;               // the messages of the chat on screen
    std::optional<json::ArrayText> m_shownText; // the latest reply shown, as the service sent it
    quint64 m_requested = 0;                    // the number of the latest load started
    quint64 m_shown = 0;                        // the number of the load whose reply is shown
};

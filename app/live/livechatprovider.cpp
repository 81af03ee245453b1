#include "live/livechatprovider.h"

#include "api/apiclient.h"
#include "core/jsonreader.h"
#include "kit/navigator.h"
#include "kit/timerservice.h"
#include "session/session.h"

LiveChatProvider::LiveChatProvider(Session* session, TimerService* timer, QObject* parent)
    : ProviderBase(parent), m_session(session), m_timer(timer)
{}

Form LiveChatProvider::chatLoadForm(qint64 videoId) const
{
    return Form{{QStringLiteral("token"), m_session->token()}, {QStringLiteral("video_id"), videoId}};
}

Form LiveChatProvider::messageForm(const QString& text, qint64 videoId, qint64 subjectId) const
{
    return Form{{QStringLiteral("token"), m_session->token()},
                {QStringLiteral("message"), text},
                {QStringLiteral("video_id"), videoId},
                {QStringLiteral("subject_id"), subjectId}};
}

QCoro::Task<> LiveChatProvider::getAllChatTask(Form form, bool showProgress)
{
    const quint64 number = ++m_requested;
    emit changed();
    const ApiResponse response = co_await apiRequest(std::move(form), QStringLiteral("/get-all-chat"), showProgress);
    // A newer load's reply is on screen already: this one would take back
    // messages that came since.
    if (number < m_shown)
        co_return;
    m_shown = number;
    showReply(response);
}

void LiveChatProvider::showReply(const ApiResponse& response)
{
    m_chat.reset();
    if (response.status) {
        try {
            m_chat = liveChatMessageResFromJson(response.data);
        } catch (const json::ParseError&) {
            m_chat.reset(); // an unreadable reply leaves no chat
        }
    }
    // The rows on screen stay: only what changed is redrawn and new messages
    // are added at the end, so the reader keeps their place.
    m_messages.followRecords(m_chat ? m_chat->chat : QList<Chat>());
    emit changed();
}

QCoro::Task<bool> LiveChatProvider::sendMessageTask(Form message, Form refresh)
{
    emit changed();
    const ApiResponse response = co_await apiRequest(std::move(message), QStringLiteral("/send-comment"), false);
    if (response.status)
        getAllChatTask(std::move(refresh), true);
    else if (response.messageText().isEmpty())
        Navigator::instance()->showErrorMessage(QStringLiteral("Something went wrong."), 1);
    else
        Navigator::instance()->showErrorMessage(response.messageText(), 1);
    emit changed();
    co_return response.status;
}

void LiveChatProvider::startPolling(qint64 videoId)
{
    m_timer->stopTimer();
    getAllChatTask(chatLoadForm(videoId), true);
    m_timer->restartTimer([this, videoId] { getAllChatTask(chatLoadForm(videoId), false); });
}

void LiveChatProvider::stopPolling()
{
    m_timer->stopTimer();
}

void LiveChatProvider::sendMessage(const QString& text, qint64 videoId, qint64 subjectId)
{
    [](LiveChatProvider* self, Form message, Form refresh) -> QCoro::Task<> {
        const bool sent = co_await self->sendMessageTask(std::move(message), std::move(refresh));
        emit self->sendFinished(sent);
    }(this, messageForm(text, videoId, subjectId), chatLoadForm(videoId));
}

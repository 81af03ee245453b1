#include "live/livechatprovider.h"

#include "api/apiread.h"
#include "core/jsonreader.h"
#include "kit/navigator.h"
#include "kit/timerservice.h"
#include "session/session.h"

namespace {

const QString kSomethingWrong = QStringLiteral("Something went wrong.");

// How many of the reply's first messages are the last rows on screen, the
// longest such run: a poll repeats the chat but for the messages that left
// its front and those that came since. Messages have no id of their own: two
// are the same when every field is. Knuth-Morris-Pratt over the messages, so
// the time stays linear in the lengths whatever the messages repeat (a naive
// search is quadratic on a chat of one message said over and over).
qsizetype repeatedMessages(const QList<Chat>& shown, const QList<Chat>& reply)
{
    if (shown.isEmpty() || reply.isEmpty())
        return 0;
    // border[i]: the longest proper prefix of reply[0..i] that also ends it.
    QList<qsizetype> border(reply.size(), 0);
    for (qsizetype i = 1, k = 0; i < reply.size(); ++i) {
        while (k > 0 && !(reply.at(i) == reply.at(k)))
            k = border.at(k - 1);
        if (reply.at(i) == reply.at(k))
            ++k;
        border[i] = k;
    }
    // Only the last reply.size() rows can be repeated.
    qsizetype matched = 0;
    for (qsizetype i = std::max<qsizetype>(0, shown.size() - reply.size()); i < shown.size(); ++i) {
        while (matched > 0 && (matched == reply.size() || !(shown.at(i) == reply.at(matched))))
            matched = border.at(matched - 1);
        if (shown.at(i) == reply.at(matched))
            ++matched;
    }
    return matched;
}

} // namespace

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

RepeatedArray LiveChatProvider::chatReading() const
{
    return RepeatedArray{{QByteArrayLiteral("data"), QByteArrayLiteral("chat")}, &m_shownText};
}

QCoro::Task<> LiveChatProvider::getAllChatTask(Form form, bool showProgress)
{
    const quint64 number = ++m_requested;
    emit changed();
    // A poll repeats the chat on screen but for its newest messages: those
    // are all that gets read.
    RepeatedArray reading = chatReading();
    ApiRead<LiveChatMessageRes> read = co_await apiRead<LiveChatMessageRes>(
        std::move(form), QStringLiteral("/get-all-chat"), &liveChatMessageResFromJson, showProgress, &reading);
    // A newer load's reply is on screen already: this one would take back
    // messages that came since.
    if (number < m_shown)
        co_return;
    m_shown = number;
    showReply(read.response, &reading, std::move(read.value));
}

void LiveChatProvider::showReply(const ApiResponse& response, const RepeatedArray* reading,
                                 std::optional<LiveChatMessageRes> preRead)
{
    const auto read = [](const ApiResponse& reply) -> std::optional<LiveChatMessageRes> {
        if (!reply.status)
            return std::nullopt;
        try {
            return liveChatMessageResFromJson(reply.data);
        } catch (const json::ParseError&) {
            return std::nullopt; // an unreadable reply leaves no chat
        }
    };
    // A reply read without the messages on screen, and that screen still
    // shown: only its new messages are added. Read against a chat no longer
    // on screen, it is read again whole.
    const bool onlyNew = reading && reading->repeated() > 0;
    const bool continues = onlyNew && reading->repeatsFrom(m_shownText);
    std::optional<LiveChatMessageRes> chat;
    if (onlyNew && !continues)
        chat = read(ApiClient::readBody(200, reading->array->text));
    else
        chat = preRead ? std::move(preRead) : read(response);
    if (continues && chat) {
        addMessages(std::move(chat->chat));
    } else if (chat) {
        // Read whole: the messages it repeats from the rows on screen are
        // found by what they say, and only those after them are added.
        QList<Chat> messages = std::move(chat->chat);
        if (const qsizetype repeated = repeatedMessages(m_messages.records(), messages); repeated > 0)
            addMessages(messages.mid(repeated));
        else
            m_messages.updateRecords(std::move(messages)); // another chat, or this one changed on the service
    } else {
        m_messages.updateRecords({});
    }
    m_hasChat = chat.has_value();
    if (chat)
        m_chatError.clear();
    else if (!response.status && !response.messageText().isEmpty())
        m_chatError = response.messageText();
    else
        m_chatError = kSomethingWrong; // a reply that could not be read, or a refusal without a word
    m_teacher = chat ? chat->teacherInfo : std::nullopt;
    m_shownText = chat && reading ? reading->array : std::nullopt;
    emit changed();
}

void LiveChatProvider::addMessages(QList<Chat> added)
{
    // The rows on screen stay, even those of messages the service no longer
    // sends, so nothing moves under a reader who went back to them; only past
    // kKeptMessages do the oldest go.
    const qsizetype over = std::max<qsizetype>(0, m_messages.records().size() + added.size() - kKeptMessages);
    m_messages.slideRecords(over, std::move(added));
}

QCoro::Task<bool> LiveChatProvider::sendMessageTask(Form message, Form refresh)
{
    emit changed();
    const ApiResponse response = co_await apiRequest(std::move(message), QStringLiteral("/send-comment"), false);
    if (response.status)
        getAllChatTask(std::move(refresh), true);
    else if (response.messageText().isEmpty())
        Navigator::instance()->showErrorMessage(kSomethingWrong, 1);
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

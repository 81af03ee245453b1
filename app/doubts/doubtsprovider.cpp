/*
 * Runs the loads, sends and tab rules behind the doubts screens as coroutines on one holder. A
 * load awaits its list's fetch, stops there when no result comes back, and otherwise closes the
 * list with end(), handing over the records or nullopt, before setting the status to loaded. A
 * send asks the composer for a problem first, then posts the composer's form. Status and message
 * are shared, so a load that finishes later overwrites what an earlier one left. The clearing of
 * the ask form is tied to loading the subjects, which is why the tab rules limit when that
 * happens.
 */
#include "doubts/doubtsprovider.h"

#include "kit/navigator.h"
#include "kit/utils.h"
#include "session/session.h"

namespace {

const QString kSomethingWrong = QStringLiteral("Something went wrong.");

using Load = DoubtsLoad;

// Lets a load tell its caller how it went without handing over the whole response; a fetch that
// gave no result is reported as false in the same way.
ApiResponse statusOnly(bool status)
{
    ApiResponse response;
    response.status = status;
    return response;
}

// The forms of the loads, after "token" (built here: g++ 12 cannot keep
// QStringLiteral inside braced initialisers in coroutine bodies).
Form tokenForm(const QString& token)
{
    return Form{{QStringLiteral("token"), token}};
}

// Without a chosen subject the field is still sent, as an empty string rather than left out.
Form topicsForm(const QString& token, std::optional<qint64> subjectId)
{
    return Form{{QStringLiteral("token"), token},
                {QStringLiteral("subject_id"), subjectId ? QVariant(*subjectId) : QVariant(QString())}};
}

// The teacher's load posts to the same path with the token alone; the "type" field is what sets
// this request apart.
Form myDoubtsForm(const QString& token)
{
    return Form{{QStringLiteral("token"), token}, {QStringLiteral("type"), QStringLiteral("my")}};
}

Form conversationForm(const QString& token, qint64 doubtId)
{
    return Form{{QStringLiteral("token"), token}, {QStringLiteral("doubt_id"), QString::number(doubtId)}};
}

// A doubt without progress and a doubt not in the list both return nullopt; `found` tells them
// apart. It is only ever set to true here, so the caller must start it at false. A list that has
// not loaded counts as empty.
template <class R> std::optional<qint64> progressOf(const std::optional<QList<R>>& list, qint64 id, bool* found)
{
    for (const R& record : list.value_or(QList<R>())) {
        if (record.id == id) {
            *found = true;
            return record.progress;
        }
    }
    return std::nullopt;
}

} // namespace

// The parts' signals are passed on as the holder's own `changed`, because the QML properties that
// read from the parts name that signal as their NOTIFY. The clip time has a separate signal, so a
// step in playback re-reads one property instead of the whole set.
DoubtsProvider::DoubtsProvider(Session* session, QObject* parent) : ProviderBase(parent), m_session(session)
{
    connect(&m_composer, &DoubtComposer::changed, this, &DoubtsProvider::changed);
    connect(&m_clip, &ClipPlayer::changed, this, &DoubtsProvider::changed);
    connect(&m_clip, &ClipPlayer::timeChanged, this, &DoubtsProvider::clipTimeChanged);
    const auto notify = [this] { emit changed(); };
    m_subjects.setNotify(notify);
    m_topics.setNotify(notify);
    m_myDoubts.setNotify(notify);
    m_teacherDoubts.setNotify(notify);
    m_replies.setNotify(notify);
}

QString DoubtsProvider::token() const
{
    return m_session ? m_session->token() : QString();
}

// Starts by emptying the ask form and its topics, so calling this discards a question that is
// still being written.
QCoro::Task<> DoubtsProvider::getSubjectsTask()
{
    clearVariables();
    setStatus(Status::loading);
    auto read = co_await m_subjects.fetch(Load::reload, tokenForm(token()), QStringLiteral("/subjects"), true);
    // Without a result the list, the message and the status are left as they stand.
    if (!read)
        co_return;
    // This refers into `read`, which lives in the coroutine frame until the end; moving
    // read->value out below does not disturb the response.
    const ApiResponse& response = read->response;
    if (response.status) {
        // An unreadable list leaves the message as it was.
        if (read->value)
            m_message.clear();
        m_subjects.end(std::move(read->value));
    } else {
        m_message = response.messageText();
        Navigator::instance()->showErrorMessage(m_message, 1);
        m_subjects.end(std::nullopt);
    }
    setStatus(Status::loaded);
}

// Errors here go to the snackbar only; the shared message keeps its text, unlike in the subjects'
// load.
QCoro::Task<ApiResponse> DoubtsProvider::getTopicsTask()
{
    setStatus(Status::loading);
    auto read = co_await m_topics.fetch(Load::replace, topicsForm(token(), m_composer.subjectId()),
                                        QStringLiteral("/topics"), true);
    if (!read)
        co_return statusOnly(false);
    const ApiResponse& response = read->response;
    if (response.status) {
        m_topics.end(std::move(read->value));
    } else {
        Navigator::instance()->showErrorMessage(response.messageText(), 1);
        m_topics.end(std::nullopt);
    }
    setStatus(Status::loaded);
    co_return statusOnly(response.status);
}

// The request does not carry the filter: the reply is narrowed here, with m_filter as it is when
// the reply arrives. A reply marked successful still answers false when its list cannot be read.
QCoro::Task<ApiResponse> DoubtsProvider::getDoubtListTask(bool showProgress)
{
    m_message.clear();
    setStatus(Status::loading);
    auto read
        = co_await m_myDoubts.fetch(Load::replace, myDoubtsForm(token()), QStringLiteral("/doubts-list"), showProgress);
    if (!read)
        co_return statusOnly(false);
    const ApiResponse& response = read->response;
    bool status = response.status;
    std::optional<QList<DoubltListRes>> kept;
    if (response.status) {
        kept = read->value ? doubtsheet::studentDoubts(*read->value, m_filter) : std::nullopt;
        if (!kept) {
            m_message = kSomethingWrong;
            status = false;
        } else if (kept->isEmpty()) {
            // Emptiness is judged after filtering, so a reply holding only doubts that the filter
            // drops gives this message too, and still counts as a success.
            m_message = QStringLiteral("No doubts available.");
        }
    } else {
        m_message = response.messageText();
    }
    m_myDoubts.end(std::move(kept));
    setStatus(Status::loaded);
    co_return statusOnly(status);
}

QCoro::Task<> DoubtsProvider::getTeacherDoubtsTask()
{
    m_message.clear();
    setStatus(Status::loading);
    auto read = co_await m_teacherDoubts.fetch(Load::replace, tokenForm(token()), QStringLiteral("/doubts-list"), true);
    if (!read)
        co_return;
    const ApiResponse& response = read->response;
    // The service's text is taken on success as well as on failure; only an unreadable list
    // replaces it.
    m_message = response.messageText();
    if (response.status && !read->value)
        m_message = kSomethingWrong;
    m_teacherDoubts.end(response.status ? std::move(read->value) : std::nullopt);
    setStatus(Status::loaded);
}

QCoro::Task<> DoubtsProvider::getChatDoubtListTask(qint64 doubtId, QString mode)
{
    // Any mode other than "0" is a silent refresh: no loading status, no progress dialog, and the
    // old message stays until the reply is in.
    const bool firstLoad = mode == QLatin1String("0");
    if (firstLoad) {
        m_message.clear();
        setStatus(Status::loading);
    }
    auto read = co_await m_replies.fetch(firstLoad ? Load::reload : Load::quiet, conversationForm(token(), doubtId),
                                         QStringLiteral("/doubt-reply-list"), firstLoad);
    if (!read)
        co_return;
    const ApiResponse& response = read->response;
    m_message = response.messageText();
    if (response.status && !read->value)
        m_message = kSomethingWrong;
    m_replies.end(response.status ? std::move(read->value) : std::nullopt);
    setStatus(Status::loaded);
}

// Awaits the chosen load, so a caller awaiting this resumes once that load has ended.
// `showProgress` reaches only the student's list; the teacher's load always passes true. Other
// roles finish at once without a request.
QCoro::Task<> DoubtsProvider::reloadListTask(AppRole::Value role, bool showProgress)
{
    if (role == AppRole::teacher)
        co_await getTeacherDoubtsTask();
    else if (role == AppRole::student)
        co_await getDoubtListTask(showProgress);
}

QCoro::Task<bool> DoubtsProvider::submitDoubtTask()
{
    const QString problem = m_composer.doubtProblem();
    if (!problem.isEmpty()) {
        Navigator::instance()->showErrorMessage(problem);
        co_return false;
    }
    m_topics.clear();
    // A counter rather than a flag, since sends may overlap: with two under way, the first answer
    // takes it from 2 to 1 and askState() still reports loading.
    ++m_sending;
    setStatus(Status::loading);
    const ApiResponse response = co_await apiRequest(m_composer.doubtForm(token()), QStringLiteral("/add-doubt"));
    --m_sending;
    // Only an accepted doubt empties the form; after a refusal the composer keeps its content for
    // another try.
    if (response.status)
        clearVariables();
    setStatus(Status::loaded);
    Navigator::instance()->showErrorMessage(response.messageText(), 1,
                                            response.status ? SnackbarType::info : SnackbarType::error);
    co_return response.status;
}

QCoro::Task<bool> DoubtsProvider::submitReplyTypeMessageTask(qint64 doubtId)
{
    const QString problem = m_composer.replyProblem();
    if (!problem.isEmpty()) {
        Navigator::instance()->showErrorMessage(problem);
        co_return false;
    }
    const ApiResponse response
        = co_await apiRequest(m_composer.replyForm(token(), doubtId), QStringLiteral("/add-doubt-reply"), false);
    if (response.status) {
        // The reply text needs its own reset, because clearVariables() leaves it alone.
        m_composer.setReplyText(QString());
        // Started but not awaited: this send can answer true before the refreshed conversation has
        // arrived.
        getChatDoubtList(doubtId, QStringLiteral("1"));
        m_composerVisible = false;
        clearVariables();
    } else {
        // Not sent (a file that can no longer be read, a lost connection): say
        // so; the text and attachments stay for another try.
        Navigator::instance()->showErrorMessage(
            response.message.value_or(QString()).isEmpty() ? kSomethingWrong : response.messageText());
    }
    setStatus(Status::loaded);
    co_return response.status;
}

// Loading the subjects empties the ask form, so a repeated tap on tab 1 returns early and keeps
// what was typed. The taps 1, 1 load once; the taps 1, 0, 1 load twice, as the tap on 0 becomes
// the last one.
int DoubtsProvider::tabTapped(int index, int lastTapped, bool savesTab)
{
    if (index == 0)
        getDoubtList();
    if (savesTab)
        changeTab(index);
    if (index == lastTapped)
        return lastTapped;
    if (index == 1)
        getSubjects();
    return index;
}

void DoubtsProvider::askTabPulled(int lastTapped)
{
    if (lastTapped == 1)
        getSubjects();
}

// A send under way outranks the state of the subjects' list.
PageState::Value DoubtsProvider::askState() const
{
    if (m_sending > 0)
        return PageState::loading;
    const PageState::Value state = m_subjects.pageState();
    // A list of no subjects is still an answer: the form shows.
    return state == PageState::error && m_subjects.records() ? PageState::content : state;
}

// The user's own list is searched first, so its progress wins if a doubt is in both lists. Missing
// progress travels as an invalid QVariant, which keeps it distinct from 0.
void DoubtsProvider::openDoubt(qint64 doubtId)
{
    bool found = false;
    std::optional<qint64> progress = progressOf(m_myDoubts.records(), doubtId, &found);
    if (!found)
        progress = progressOf(m_teacherDoubts.records(), doubtId, &found);
    if (!found)
        return; // a card whose doubt has left the list since
    Navigator::instance()->pushNamed(
        QStringLiteral("ChatDoubtList"),
        QVariantMap{{QStringLiteral("id"), doubtId},
                    {QStringLiteral("progress"), progress ? QVariant(*progress) : QVariant()}});
}

void DoubtsProvider::openConversation(qint64 doubtId, const QVariant& progress, AppRole::Value role)
{
    // Set before the next call, whose `changed` signal then announces both values that
    // replyComposerShown() combines.
    m_replyAllowed = doubtsheet::mayReply(role, progress);
    setStateVisiableTextfiled();
    getChatDoubtList(doubtId, QStringLiteral("0"));
}

void DoubtsProvider::chooseAttachment(const QString& kind)
{
    Utils::closeKeyboard();
    Navigator::instance()->closeTopSheet();
    // Emitted last, so that a sheet opened in answer to the signal is not the one closed above.
    emit attachmentChosen(kind);
}

void DoubtsProvider::onChangeSubject(const QVariantMap& item)
{
    m_composer.onChangeSubject(item);
    Navigator::instance()->closeTopSheet();
}

void DoubtsProvider::onChangeTopic(const QVariantMap& item)
{
    m_composer.onChangeTopic(item);
    Navigator::instance()->closeTopSheet();
}

void DoubtsProvider::pickImageWeb(const QUrl& file)
{
    // A cancelled dialog's empty URL is not a local file, so the present attachment stays.
    if (file.isLocalFile())
        setImage(file.toLocalFile());
}

void DoubtsProvider::pickPdf(const QUrl& file)
{
    if (file.isLocalFile())
        setPdf(file.toLocalFile());
}

void DoubtsProvider::clearVariables()
{
    m_topics.clear();
    m_composer.clear();
}

void DoubtsProvider::setSavedTab(int tab)
{
    m_savedTab = tab;
    emit changed();
}

void DoubtsProvider::setStateResolveList(int filter)
{
    // Stored before the reload, which filters its reply by this value; the signal in between shows
    // the new choice without waiting for the service.
    m_filter = filter;
    emit changed();
    getDoubtList(true);
}

void DoubtsProvider::setStateVisiableTextfiled()
{
    m_composerVisible = true;
    emit changed();
}

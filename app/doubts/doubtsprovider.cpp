#include "doubts/doubtsprovider.h"

#include "api/apiread.h"
#include "core/paths.h"
#include "doubts/imagecrop.h"
#include "kit/navigator.h"
#include "kit/utils.h"
#include "session/session.h"

#include <QAudioOutput>
#include <QCameraDevice>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>

namespace {

const QString kSomethingWrong = QStringLiteral("Something went wrong.");

// A list request: the reply's data as records, none when it cannot be read.
template <class R> QCoro::Task<ApiRead<QList<R>>> requestList(Form form, QString path, bool showProgress = true)
{
    return apiRead<QList<R>>(std::move(form), std::move(path), &record::listFromJson<R>, showProgress);
}

template <class R> void show(RecordModel<R>& model, const std::optional<QList<R>>& list)
{
    if (list)
        model.setRecords(*list);
    else
        model.clear();
}

ApiResponse statusOnly(bool status)
{
    ApiResponse response;
    response.status = status;
    return response;
}

std::optional<qint64> idOf(const QVariantMap& item)
{
    bool ok = false;
    const qint64 id = item.value(QStringLiteral("id")).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace

DoubtsProvider::DoubtsProvider(Session* session, QObject* parent) : ProviderBase(parent), m_session(session)
{}

DoubtsProvider::~DoubtsProvider()
{
    for (const QString& path : std::as_const(m_scratch))
        QFile::remove(path);
}

QString DoubtsProvider::token() const
{
    return m_session ? m_session->token() : QString();
}

QCoro::Task<> DoubtsProvider::getSubjectsTask()
{
    clearVariables();
    setStatus(Status::loading);
    Form form{{QStringLiteral("token"), token()}};
    const int load = ++m_loads.subjects;
    auto read = co_await requestList<DropdownKeyValueRes>(std::move(form), QStringLiteral("/subjects"));
    if (load != m_loads.subjects)
        co_return;
    const ApiResponse& response = read.response;
    if (response.status) {
        m_subjects = std::move(read.value);
        if (m_subjects)
            m_message.clear();
    } else {
        m_subjects.reset();
        m_message = response.messageText();
        Navigator::instance()->showErrorMessage(m_message, 1);
    }
    show(m_subjectModel, m_subjects);
    setStatus(Status::loaded);
}

QCoro::Task<ApiResponse> DoubtsProvider::getTopicsTask()
{
    m_topics.reset();
    m_topicModel.clear();
    setStatus(Status::loading);
    Form form{{QStringLiteral("token"), token()},
              {QStringLiteral("subject_id"), m_subjectId ? QVariant(*m_subjectId) : QVariant(QString())}};
    const int load = ++m_loads.topics;
    auto read = co_await requestList<DropdownKeyValueRes>(std::move(form), QStringLiteral("/topics"));
    if (load != m_loads.topics)
        co_return statusOnly(false);
    const ApiResponse& response = read.response;
    if (response.status) {
        m_topics = std::move(read.value);
    } else {
        Navigator::instance()->showErrorMessage(response.messageText(), 1);
    }
    show(m_topicModel, m_topics);
    setStatus(Status::loaded);
    co_return statusOnly(response.status);
}

QCoro::Task<ApiResponse> DoubtsProvider::getDoubtListTask(bool showProgress)
{
    m_myDoubts.reset();
    m_myDoubtModel.clear();
    m_message.clear();
    setStatus(Status::loading);
    Form form{{QStringLiteral("token"), token()}, {QStringLiteral("type"), QStringLiteral("my")}};
    const int load = ++m_loads.myDoubts;
    auto read = co_await requestList<DoubltListRes>(std::move(form), QStringLiteral("/doubts-list"), showProgress);
    if (load != m_loads.myDoubts)
        co_return statusOnly(false);
    const ApiResponse& response = read.response;
    bool status = response.status;
    if (response.status) {
        const auto& all = read.value;
        m_myDoubts = all ? doubtsheet::studentDoubts(*all, m_filter) : std::nullopt;
        if (!m_myDoubts) {
            m_message = kSomethingWrong;
            status = false;
        } else if (m_myDoubts->isEmpty()) {
            m_message = QStringLiteral("No doubts available.");
        }
    } else {
        m_message = response.messageText();
    }
    show(m_myDoubtModel, m_myDoubts);
    setStatus(Status::loaded);
    co_return statusOnly(status);
}

QCoro::Task<> DoubtsProvider::getTeacherDoubtsTask()
{
    m_message.clear();
    m_teacherDoubts.reset();
    m_teacherDoubtModel.clear();
    setStatus(Status::loading);
    Form form{{QStringLiteral("token"), token()}};
    const int load = ++m_loads.teacherDoubts;
    auto read = co_await requestList<DoubltListRes>(std::move(form), QStringLiteral("/doubts-list"));
    if (load != m_loads.teacherDoubts)
        co_return;
    const ApiResponse& response = read.response;
    m_message = response.messageText();
    if (response.status) {
        m_teacherDoubts = std::move(read.value);
        if (!m_teacherDoubts)
            m_message = kSomethingWrong;
    }
    show(m_teacherDoubtModel, m_teacherDoubts);
    setStatus(Status::loaded);
}

QCoro::Task<> DoubtsProvider::getChatDoubtListTask(qint64 doubtId, QString mode)
{
    const bool firstLoad = mode == QLatin1String("0");
    if (firstLoad) {
        m_message.clear();
        setStatus(Status::loading);
    }
    Form form{{QStringLiteral("token"), token()}, {QStringLiteral("doubt_id"), QString::number(doubtId)}};
    const int load = ++m_loads.replies;
    auto read
        = co_await requestList<ChatDoubltListRes>(std::move(form), QStringLiteral("/doubt-reply-list"), firstLoad);
    if (load != m_loads.replies)
        co_return;
    const ApiResponse& response = read.response;
    m_message = response.messageText();
    if (response.status) {
        m_replies = std::move(read.value);
        if (!m_replies)
            m_message = kSomethingWrong;
    } else {
        m_replies.reset();
    }
    if (!firstLoad && m_replies)
        m_replyModel.updateRecords(*m_replies); // a silent refresh keeps the rows on screen
    else
        show(m_replyModel, m_replies);
    setStatus(Status::loaded);
}

QCoro::Task<bool> DoubtsProvider::submitDoubtTask()
{
    const QString problem = doubtsheet::doubtProblem(m_subjectId.has_value(), m_commentText, m_files.any());
    if (!problem.isEmpty()) {
        Navigator::instance()->showErrorMessage(problem);
        co_return false;
    }
    m_topics.reset();
    m_topicModel.clear();
    setStatus(Status::loading);
    const ApiResponse response = co_await apiRequest(
        doubtsheet::doubtForm(token(), m_commentText, *m_subjectId, m_topicId, m_files), QStringLiteral("/add-doubt"));
    if (response.status)
        clearVariables();
    setStatus(Status::loaded);
    Navigator::instance()->showErrorMessage(response.messageText(), 1,
                                            response.status ? SnackbarType::info : SnackbarType::error);
    co_return response.status;
}

QCoro::Task<bool> DoubtsProvider::submitReplyTypeMessageTask(qint64 doubtId)
{
    if (m_replyText.isEmpty() && !m_files.any()) {
        Navigator::instance()->showErrorMessage(QStringLiteral("Please select a content type"));
        co_return false;
    }
    const ApiResponse response = co_await apiRequest(doubtsheet::replyForm(token(), m_replyText, doubtId, m_files),
                                                     QStringLiteral("/add-doubt-reply"), false);
    if (response.status) {
        m_replyText.clear();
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

void DoubtsProvider::onChangeSubject(const QVariantMap& item)
{
    m_subjectId = item.isEmpty() ? std::nullopt : idOf(item);
    m_subjectName
        = item.isEmpty() ? std::nullopt : std::optional<QString>(item.value(QStringLiteral("name")).toString());
    m_topicId.reset();
    m_topicName.reset();
    emit changed();
}

void DoubtsProvider::onChangeTopic(const QVariantMap& item)
{
    m_topicId = idOf(item);
    m_topicName = item.value(QStringLiteral("name")).toString();
    emit changed();
}

void DoubtsProvider::pickAudio(const QString& path)
{
    m_files.audio = path;
    emit changed();
}

void DoubtsProvider::pickImageWeb(const QUrl& file)
{
    if (file.isLocalFile())
        setImage(file.toLocalFile());
}

void DoubtsProvider::pickPdf(const QUrl& file)
{
    if (file.isLocalFile())
        setPdf(file.toLocalFile());
}

void DoubtsProvider::pickImage(const QString& source)
{
    Navigator* navigator = Navigator::instance();
    navigator->closeTopSheet();
    Utils::closeKeyboard();
    if (source != QLatin1String("camera")) {
        navigator->openDialog(QStringLiteral("ImageGalleryDialog"), {}, {});
        return;
    }
    if (QMediaDevices::videoInputs().isEmpty()) {
        navigator->showErrorMessage(QStringLiteral("No camera was found."));
        return;
    }
    const QString shot = newCameraShot();
    if (shot.isEmpty()) {
        navigator->showErrorMessage(QStringLiteral("The camera could not take a picture."));
        return;
    }
    navigator->push(QStringLiteral("CameraCapture"), {{QStringLiteral("location"), shot}});
}

QString DoubtsProvider::newCameraShot()
{
    // The shot is only the cropper's input; the cropped copy is what is kept.
    // The camera writes into the file that is already there, so it stays
    // owner-only.
    const QString shot = paths::newTempFile(QStringLiteral("camera-XXXXXX.jpg"));
    if (!shot.isEmpty())
        m_scratch.insert(shot);
    return shot;
}

void DoubtsProvider::cameraClosed(const QString& location)
{
    if (location != m_shotInCropper)
        dropScratch(location);
}

void DoubtsProvider::cropperClosed(const QString& source)
{
    if (source == m_shotInCropper)
        m_shotInCropper.clear();
    dropScratch(source);
}

void DoubtsProvider::dropScratch(const QString& path)
{
    if (path.isEmpty() || path == m_files.image || !m_scratch.remove(path))
        return;
    QFile::remove(path);
}

void DoubtsProvider::cropImage(const QUrl& file)
{
    if (file.isLocalFile())
        openCropper(file.toLocalFile(), false);
}

void DoubtsProvider::cropCameraShot(const QString& path)
{
    if (m_scratch.contains(path))
        m_shotInCropper = path;
    openCropper(path, true);
}

void DoubtsProvider::openCropper(const QString& path, bool replacePage)
{
    if (imagecrop::pictureSize(path).isEmpty()) {
        Navigator::instance()->showErrorMessage(QStringLiteral("The picture could not be read."));
        return;
    }
    const QVariantMap properties{{QStringLiteral("source"), path}};
    if (replacePage)
        Navigator::instance()->replace(QStringLiteral("ImageCropper"), properties);
    else
        Navigator::instance()->push(QStringLiteral("ImageCropper"), properties);
}

bool DoubtsProvider::attachCroppedImage(const QString& source, const QRect& square)
{
    // The crop lives only until it is sent: a scratch file, not a document.
    const QString scratch = paths::temp();
    const imagecrop::Result result = scratch.isEmpty()
        ? imagecrop::Result{{}, QStringLiteral("The cropped picture could not be saved.")}
        : imagecrop::crop(source, square, scratch);
    if (!result.ok()) {
        Navigator::instance()->showErrorMessage(result.error);
        return false;
    }
    m_scratch.insert(result.path);
    setImage(result.path);
    cropperClosed(source); // a camera shot has served its turn
    Navigator::instance()->pop();
    return true;
}

void DoubtsProvider::setImage(const QString& path)
{
    const QString previous = m_files.image;
    m_files.image = path;
    dropScratch(previous);
    emit changed();
}

void DoubtsProvider::setPdf(const QString& path)
{
    m_files.pdf = path;
    emit changed();
}

void DoubtsProvider::deletePhoto()
{
    setImage(QString());
}

void DoubtsProvider::deletePDF()
{
    setPdf(QString());
}

void DoubtsProvider::deleteAudio()
{
    pickAudio(QString());
}

void DoubtsProvider::clearVariables()
{
    const QString image = m_files.image;
    m_files = {};
    dropScratch(image);
    m_topics.reset();
    m_topicModel.clear();
    m_subjectId.reset();
    m_subjectName.reset();
    m_topicId.reset();
    m_topicName.reset();
    m_commentText.clear();
    emit changed();
}

void DoubtsProvider::setStateResolveList(int filter)
{
    m_filter = filter;
    emit changed();
    getDoubtList(true);
}

void DoubtsProvider::setStateVisiableTextfiled()
{
    m_composerVisible = true;
    emit changed();
}

void DoubtsProvider::setStateAudioIntinize()
{
    setStateAudioDispose();
    m_audioOutput = std::make_unique<QAudioOutput>();
    m_player = std::make_unique<QMediaPlayer>();
    m_player->setAudioOutput(m_audioOutput.get());
    // The end of the clip offers "start" again.
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia) {
            m_playIconShown = true;
            m_startButtonVisible = true;
            emit changed();
        }
    });
    m_playIconShown = true;
    m_startButtonVisible = true;
    emit changed();
}

void DoubtsProvider::setStateAudioPlay(const QString& address)
{
    m_playIconShown = false;
    m_startButtonVisible = false;
    emit changed();
    if (!m_player)
        return;
    m_player->setSource(QUrl(address));
    m_player->setPosition(0);
    m_player->play();
}

void DoubtsProvider::setStateAudioPause()
{
    if (m_player)
        m_player->pause();
}

void DoubtsProvider::setStateAudioDispose()
{
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
    }
    m_player.reset();
    m_audioOutput.reset();
}

void DoubtsProvider::setStateIsPlaying(bool shown)
{
    m_playIconShown = shown;
    emit changed();
}

void DoubtsProvider::setStatebuttonVisiable(bool visible)
{
    m_startButtonVisible = visible;
    emit changed();
}

#pragma once

#include "core/displaytext.h"
#include "kit/holders.h"
#include <QtQml/qqmlregistration.h>

#include "api/apiresponse.h"
#include "doubts/doubtlistres.h"
#include "doubts/doubtsheet.h"
#include "kit/providerbase.h"
#include "kit/recordmodel.h"

#include <QCoroTask>
#include <QRect>
#include <QSet>
#include <QUrl>
#include <memory>
#include <optional>

class QAudioOutput;
class QMediaPlayer;
class Session;

// Doubts, their replies and the subjects and topics of the ask form, with the
// values the ask form and the reply composer are editing.
class DoubtsProvider : public ProviderBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // QML meets the root's holder (see kit/holders.h).
    static DoubtsProvider* create(QQmlEngine*, QJSEngine*) { return holders::create<DoubtsProvider>(); }

private:
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString commentText READ commentText WRITE setCommentText NOTIFY changed)
    Q_PROPERTY(QString replyText READ replyText WRITE setReplyText NOTIFY changed)
    Q_PROPERTY(int filter READ filter NOTIFY changed)
    Q_PROPERTY(int savedTab READ savedTab NOTIFY changed)
    Q_PROPERTY(bool composerVisible READ composerVisible NOTIFY changed)
    Q_PROPERTY(bool playIconShown READ playIconShown NOTIFY changed)
    Q_PROPERTY(bool startButtonVisible READ startButtonVisible NOTIFY changed)
    Q_PROPERTY(RecordModelBase* subjects READ subjectModel CONSTANT)
    Q_PROPERTY(RecordModelBase* topics READ topicModel CONSTANT)
    Q_PROPERTY(RecordModelBase* myDoubts READ myDoubtModel CONSTANT)
    Q_PROPERTY(RecordModelBase* teacherDoubts READ teacherDoubtModel CONSTANT)
    Q_PROPERTY(RecordModelBase* replies READ replyModel CONSTANT)
    Q_PROPERTY(QString subjectName READ subjectName NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
    Q_PROPERTY(QString pdfFileName READ pdfFileName NOTIFY changed)
    Q_PROPERTY(QString audioFileName READ audioFileName NOTIFY changed)
public:
    explicit DoubtsProvider(Session* session, QObject* parent = nullptr);
    ~DoubtsProvider() override;

    // Loads; each replaces its list wholesale (none while it runs).
    QCoro::Task<> getSubjectsTask();
    QCoro::Task<ApiResponse> getTopicsTask();
    QCoro::Task<ApiResponse> getDoubtListTask(bool showProgress = true);
    QCoro::Task<> getTeacherDoubtsTask();
    // mode "0": a first load with the progress dialog; "1": a silent refresh.
    QCoro::Task<> getChatDoubtListTask(qint64 doubtId, QString mode);
    Q_INVOKABLE void getSubjects() { getSubjectsTask(); }
    Q_INVOKABLE void getTopics() { getTopicsTask(); }
    Q_INVOKABLE void getDoubtList(bool showProgress = true) { getDoubtListTask(showProgress); }
    Q_INVOKABLE void getTeacherDoubts() { getTeacherDoubtsTask(); }
    Q_INVOKABLE void getChatDoubtList(qint64 doubtId, const QString& mode) { getChatDoubtListTask(doubtId, mode); }

    // Sends; each answers whether the service took it.
    QCoro::Task<bool> submitDoubtTask();
    QCoro::Task<bool> submitReplyTypeMessageTask(qint64 doubtId);
    Q_INVOKABLE void submitDoubt() { submitDoubtTask(); }
    Q_INVOKABLE void submitReplyTypeMessage(qint64 doubtId) { submitReplyTypeMessageTask(doubtId); }

    // The ask form and the composer.
    Q_INVOKABLE void onChangeSubject(const QVariantMap& item);
    Q_INVOKABLE void onChangeTopic(const QVariantMap& item);
    Q_INVOKABLE void pickAudio(const QString& path);
    // The file the platform's dialog gave (a cancelled dialog gives nothing).
    Q_INVOKABLE void pickImageWeb(const QUrl& file);
    Q_INVOKABLE void pickPdf(const QUrl& file);
    // Closes the sheet and the keyboard, then takes one picture from the
    // camera ("camera") or the gallery (anything else) to the cropper. A
    // machine without a camera says so; nothing is attached until the cropper
    // is confirmed.
    Q_INVOKABLE void pickImage(const QString& source = {});
    // The picture the gallery gave goes to the cropper; a cancelled pick gives nothing.
    Q_INVOKABLE void cropImage(const QUrl& file);
    // The camera's shot goes to the cropper, which takes the camera page's place.
    Q_INVOKABLE void cropCameraShot(const QString& path);
    // Where the camera writes its next shot: a new empty owner-only file in
    // the run's scratch folder; empty when none can be made.
    QString newCameraShot();
    // The camera page and the cropper page have closed: a shot they leave
    // behind is not needed any more. Files that are not ours stay.
    Q_INVOKABLE void cameraClosed(const QString& location);
    Q_INVOKABLE void cropperClosed(const QString& source);
    // The cropper's square (in the picture's own pixels) of `source`, as a new
    // file, becomes the image attachment and the cropper closes; a failure
    // says why and keeps the attachment as it was.
    Q_INVOKABLE bool attachCroppedImage(const QString& source, const QRect& square);
    void setImage(const QString& path);
    void setPdf(const QString& path);
    Q_INVOKABLE void deletePhoto();
    Q_INVOKABLE void deletePDF();
    Q_INVOKABLE void deleteAudio();
    Q_INVOKABLE void clearVariables();
    Q_INVOKABLE void changeTab(int tab) { setSavedTab(tab); }
    Q_INVOKABLE void setStateResolveList(int filter);
    Q_INVOKABLE void setStateVisiableTextfiled();

    // Playback of a remote clip in the playback dialog: a fresh player per
    // opening, released when the dialog closes.
    Q_INVOKABLE void setStateAudioIntinize();
    Q_INVOKABLE void setStateAudioPlay(const QString& address);
    Q_INVOKABLE void setStateAudioPause();
    Q_INVOKABLE void setStateAudioDispose();
    Q_INVOKABLE void setStateIsPlaying(bool shown);
    Q_INVOKABLE void setStatebuttonVisiable(bool visible);
    QMediaPlayer* audioPlayer() const { return m_player.get(); }

    QString message() const { return displaytext::shown(m_message, 1000); }
    QString commentText() const { return m_commentText; }
    void setCommentText(const QString& text)
    {
        m_commentText = text;
        emit changed();
    }
    QString replyText() const { return m_replyText; }
    void setReplyText(const QString& text)
    {
        m_replyText = text;
        emit changed();
    }
    int filter() const { return m_filter; }     // 0 unresolved, 1 resolved
    int savedTab() const { return m_savedTab; } // 0 "My Doubt", 1 "Ask Doubt"
    void setSavedTab(int tab)
    {
        m_savedTab = tab;
        emit changed();
    }
    bool composerVisible() const { return m_composerVisible; }
    bool playIconShown() const { return m_playIconShown; }
    bool startButtonVisible() const { return m_startButtonVisible; }

    const std::optional<QList<DropdownKeyValueRes>>& subjectList() const { return m_subjects; }
    const std::optional<QList<DropdownKeyValueRes>>& topicList() const { return m_topics; }
    const std::optional<QList<DoubltListRes>>& myDoubtList() const { return m_myDoubts; }
    const std::optional<QList<DoubltListRes>>& teacherDoubtList() const { return m_teacherDoubts; }
    const std::optional<QList<ChatDoubltListRes>>& replyList() const { return m_replies; }
    std::optional<qint64> selectedSubjectId() const { return m_subjectId; }
    QString subjectName() const { return displaytext::shown(m_subjectName.value_or(QString())); }
    const doubtsheet::Attachments& attachments() const { return m_files; }
    QString fileName() const { return doubtsheet::attachmentName(m_files.image); }
    QString pdfFileName() const { return doubtsheet::attachmentName(m_files.pdf); }
    QString audioFileName() const { return doubtsheet::attachmentName(m_files.audio); }

private:
    RecordModelBase* subjectModel() { return &m_subjectModel; }
    RecordModelBase* topicModel() { return &m_topicModel; }
    RecordModelBase* myDoubtModel() { return &m_myDoubtModel; }
    RecordModelBase* teacherDoubtModel() { return &m_teacherDoubtModel; }
    RecordModelBase* replyModel() { return &m_replyModel; }
    QString token() const;
    void openCropper(const QString& path, bool replacePage);
    void dropScratch(const QString& path);

    Session* m_session;
    QString m_message;
    QString m_commentText;
    QString m_replyText;
    int m_filter = 0;
    // The latest load of each list; a reply to an older one is dropped, so a
    // slow old reply never replaces a newer list.
    struct Loads
    {
        int subjects = 0, topics = 0, myDoubts = 0, teacherDoubts = 0, replies = 0;
    } m_loads;
    int m_savedTab = 0;
    bool m_composerVisible = true;
    bool m_playIconShown = false;
    bool m_startButtonVisible = false;

    std::optional<QList<DropdownKeyValueRes>> m_subjects;
    std::optional<QList<DropdownKeyValueRes>> m_topics;
    std::optional<QList<DoubltListRes>> m_myDoubts;
    std::optional<QList<DoubltListRes>> m_teacherDoubts;
    std::optional<QList<ChatDoubltListRes>> m_replies;
    RecordModel<DropdownKeyValueRes> m_subjectModel;
    RecordModel<DropdownKeyValueRes> m_topicModel;
    RecordModel<DoubltListRes> m_myDoubtModel;
    RecordModel<DoubltListRes> m_teacherDoubtModel;
    RecordModel<ChatDoubltListRes> m_replyModel;

    std::optional<qint64> m_subjectId;
    std::optional<QString> m_subjectName;
    std::optional<qint64> m_topicId;
    std::optional<QString> m_topicName;
    doubtsheet::Attachments m_files;
    // Camera shots and cropped pictures this holder made in the scratch
    // folder. Each is removed as soon as nothing needs it any more: the shot
    // once it is cropped or dropped, the crop once it is sent, removed,
    // replaced or cleared; whatever is left goes with the holder.
    QSet<QString> m_scratch;
    QString m_shotInCropper; // the shot the cropper shows (its camera page has gone)

    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_audioOutput;
};

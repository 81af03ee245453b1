#pragma once

#include "api/apiresponse.h"
#include "core/displaytext.h"
#include "doubts/clipplayer.h"
#include "doubts/doubtcomposer.h"
#include "doubts/doubtlistres.h"
#include "doubts/doubtslist.h"
#include "kit/holders.h"
#include "kit/providerbase.h"
#include "kit/recordmodel.h"

#include <QCoroTask>
#include <QRect>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QMediaPlayer;
class Session;

// Doubts, their conversations and the subjects of the ask form, with what
// the ask form and the reply composer are editing. The screens meet this one
// holder; it is made of parts: a list for each of its five lists, with the
// page state of each, the composer (selection, texts, attachments and the
// checks before a send) and the player of attached clips. The status and the
// message are the holder's own, shared by its loads as its screens expect.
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
    Q_PROPERTY(RecordModelBase* subjects READ subjectModel CONSTANT)
    Q_PROPERTY(RecordModelBase* topics READ topicModel CONSTANT)
    Q_PROPERTY(RecordModelBase* myDoubts READ myDoubtModel CONSTANT)
    Q_PROPERTY(RecordModelBase* teacherDoubts READ teacherDoubtModel CONSTANT)
    Q_PROPERTY(RecordModelBase* replies READ replyModel CONSTANT)
    // What each page shows (its list's own load decides; see DoubtsList).
    Q_PROPERTY(PageState::Value myDoubtsState READ myDoubtsState NOTIFY changed)
    Q_PROPERTY(PageState::Value teacherDoubtsState READ teacherDoubtsState NOTIFY changed)
    Q_PROPERTY(PageState::Value repliesState READ repliesState NOTIFY changed)
    Q_PROPERTY(PageState::Value askState READ askState NOTIFY changed)
    Q_PROPERTY(int filter READ filter NOTIFY changed)
    Q_PROPERTY(int savedTab READ savedTab NOTIFY changed)
    Q_PROPERTY(QString commentText READ commentText WRITE setCommentText NOTIFY changed)
    Q_PROPERTY(QString replyText READ replyText WRITE setReplyText NOTIFY changed)
    Q_PROPERTY(QString subjectName READ subjectName NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
    Q_PROPERTY(QString pdfFileName READ pdfFileName NOTIFY changed)
    Q_PROPERTY(QString audioFileName READ audioFileName NOTIFY changed)
    Q_PROPERTY(bool composerVisible READ composerVisible NOTIFY changed)
    Q_PROPERTY(bool replyComposerShown READ replyComposerShown NOTIFY changed)
    Q_PROPERTY(bool playIconShown READ playIconShown NOTIFY changed)
    Q_PROPERTY(bool startButtonVisible READ startButtonVisible NOTIFY changed)
    // The playback dialog's "0:07 / 0:42".
    Q_PROPERTY(QString clipTime READ clipTime NOTIFY clipTimeChanged)
public:
    explicit DoubtsProvider(Session* session, QObject* parent = nullptr);

    // Loads; each replaces its list (the conversation's silent refresh keeps
    // the rows on screen).
    QCoro::Task<> getSubjectsTask();
    QCoro::Task<ApiResponse> getTopicsTask();
    QCoro::Task<ApiResponse> getDoubtListTask(bool showProgress = true);
    QCoro::Task<> getTeacherDoubtsTask();
    // mode "0": a first load with the progress dialog; "1": a silent refresh.
    QCoro::Task<> getChatDoubtListTask(qint64 doubtId, QString mode);
    // The list of the user's role: every doubt for a teacher, the own for a
    // student, nothing for anyone else.
    QCoro::Task<> reloadListTask(AppRole::Value role, bool showProgress = true);
    Q_INVOKABLE void getSubjects() { getSubjectsTask(); }
    Q_INVOKABLE void getTopics() { getTopicsTask(); }
    Q_INVOKABLE void getDoubtList(bool showProgress = true) { getDoubtListTask(showProgress); }
    Q_INVOKABLE void getTeacherDoubts() { getTeacherDoubtsTask(); }
    Q_INVOKABLE void getChatDoubtList(qint64 doubtId, const QString& mode) { getChatDoubtListTask(doubtId, mode); }
    Q_INVOKABLE void reloadList(AppRole::Value role) { reloadListTask(role); }

    // Sends; each answers whether the service took it.
    QCoro::Task<bool> submitDoubtTask();
    QCoro::Task<bool> submitReplyTypeMessageTask(qint64 doubtId);
    Q_INVOKABLE void submitDoubt() { submitDoubtTask(); }
    Q_INVOKABLE void submitReplyTypeMessage(qint64 doubtId) { submitReplyTypeMessageTask(doubtId); }

    // A tap on a student's tabs ("My Doubt" 0, "Ask Doubt" 1) given the tab
    // the screen saw tapped last; answers the tab to remember. "My Doubt"
    // reloads the doubts at every tap, "Ask Doubt" loads the subjects when
    // it was not the last tapped; `savesTab` (the wide screen) keeps the tab
    // for the next opening.
    Q_INVOKABLE int tabTapped(int index, int lastTapped, bool savesTab);
    // "Ask Doubt" pulled down (its form or its error display): the subjects
    // load again when that tab was the one tapped last.
    Q_INVOKABLE void askTabPulled(int lastTapped);
    // A doubt card's tap: the conversation of that doubt, with its progress.
    Q_INVOKABLE void openDoubt(qint64 doubtId);
    // The conversation page has opened: the composer is offered again (where
    // the user may reply, see doubtsheet::mayReply) and the entries load.
    Q_INVOKABLE void openConversation(qint64 doubtId, const QVariant& progress, AppRole::Value role);

    // The composer's attachment sheet names an attachment ("photo", "audio",
    // "pdf"): the keyboard and the sheet go, and the conversation that opened
    // the sheet hears which way in to open (attachmentChosen).
    Q_INVOKABLE void chooseAttachment(const QString& kind);

    // The ask form and the composer. Choosing a subject or topic closes the
    // sheet it was chosen on.
    Q_INVOKABLE void onChangeSubject(const QVariantMap& item);
    Q_INVOKABLE void onChangeTopic(const QVariantMap& item);
    Q_INVOKABLE void pickAudio(const QString& path) { attachmentPart()->setAudio(path); }
    // The file the platform's dialog gave (a cancelled dialog gives nothing).
    Q_INVOKABLE void pickImageWeb(const QUrl& file);
    Q_INVOKABLE void pickPdf(const QUrl& file);
    // The camera or the gallery, then the cropper (see DoubtAttachments).
    Q_INVOKABLE void pickImage(const QString& source = {}) { attachmentPart()->pickImage(source); }
    Q_INVOKABLE void cropImage(const QUrl& file) { attachmentPart()->cropImage(file); }
    Q_INVOKABLE void cropCameraShot(const QString& path) { attachmentPart()->cropCameraShot(path); }
    QString newCameraShot() { return attachmentPart()->newCameraShot(); }
    Q_INVOKABLE void cameraClosed(const QString& location) { attachmentPart()->cameraClosed(location); }
    Q_INVOKABLE void cropperClosed(const QString& source) { attachmentPart()->cropperClosed(source); }
    Q_INVOKABLE bool attachCroppedImage(const QString& source, const QRect& square)
    {
        return attachmentPart()->attachCroppedImage(source, square);
    }
    void setImage(const QString& path) { attachmentPart()->setImage(path); }
    void setPdf(const QString& path) { attachmentPart()->setPdf(path); }
    Q_INVOKABLE void deletePhoto() { attachmentPart()->setImage({}); }
    Q_INVOKABLE void deletePDF() { attachmentPart()->setPdf({}); }
    Q_INVOKABLE void deleteAudio() { attachmentPart()->setAudio({}); }
    // The ask form starts again, and its topics go; the reply's text, the
    // lists and the message stay.
    Q_INVOKABLE void clearVariables();
    Q_INVOKABLE void changeTab(int tab) { setSavedTab(tab); }
    Q_INVOKABLE void setStateResolveList(int filter);
    Q_INVOKABLE void setStateVisiableTextfiled();

    // The playback dialog's clip (see ClipPlayer).
    Q_INVOKABLE void setStateAudioIntinize() { m_clip.create(); }
    Q_INVOKABLE void setStateAudioPlay(const QString& address) { m_clip.play(address); }
    Q_INVOKABLE void setStateAudioPause() { m_clip.pause(); }
    Q_INVOKABLE void setStateAudioDispose() { m_clip.release(); }
    Q_INVOKABLE void setStateIsPlaying(bool shown) { m_clip.setPlayIconShown(shown); }
    Q_INVOKABLE void setStatebuttonVisiable(bool visible) { m_clip.setStartButtonVisible(visible); }
    QMediaPlayer* audioPlayer() const { return m_clip.player(); }

    QString message() const { return displaytext::shown(m_message, 1000); }
    PageState::Value myDoubtsState() const { return m_myDoubts.pageState(); }
    PageState::Value teacherDoubtsState() const { return m_teacherDoubts.pageState(); }
    PageState::Value repliesState() const { return m_replies.pageState(); }
    // The ask form once the subjects are in, also none (its chooser is then
    // empty); nothing while they load or a doubt is being sent; the error
    // display when they could not be had.
    PageState::Value askState() const;
    int filter() const { return m_filter; }     // 0 unresolved, 1 resolved
    int savedTab() const { return m_savedTab; } // 0 "My Doubt", 1 "Ask Doubt"
    void setSavedTab(int tab);
    QString commentText() const { return m_composer.commentText(); }
    void setCommentText(const QString& text) { m_composer.setCommentText(text); }
    QString replyText() const { return m_composer.replyText(); }
    void setReplyText(const QString& text) { m_composer.setReplyText(text); }
    QString subjectName() const { return displaytext::shown(m_composer.subjectName()); }
    std::optional<qint64> selectedSubjectId() const { return m_composer.subjectId(); }
    const doubtsheet::Attachments& attachments() const { return m_composer.attachments()->files(); }
    QString fileName() const { return doubtsheet::attachmentName(attachments().image); }
    QString pdfFileName() const { return doubtsheet::attachmentName(attachments().pdf); }
    QString audioFileName() const { return doubtsheet::attachmentName(attachments().audio); }
    bool composerVisible() const { return m_composerVisible; }
    bool replyComposerShown() const { return m_replyAllowed && m_composerVisible; }
    bool playIconShown() const { return m_clip.playIconShown(); }
    bool startButtonVisible() const { return m_clip.startButtonVisible(); }
    QString clipTime() const { return m_clip.timeText(); }

    const std::optional<QList<DropdownKeyValueRes>>& subjectList() const { return m_subjects.records(); }
    const std::optional<QList<DropdownKeyValueRes>>& topicList() const { return m_topics.records(); }
    const std::optional<QList<DoubltListRes>>& myDoubtList() const { return m_myDoubts.records(); }
    const std::optional<QList<DoubltListRes>>& teacherDoubtList() const { return m_teacherDoubts.records(); }
    const std::optional<QList<ChatDoubltListRes>>& replyList() const { return m_replies.records(); }

signals:
    void attachmentChosen(const QString& kind);
    void clipTimeChanged();

private:
    RecordModelBase* subjectModel() { return m_subjects.model(); }
    RecordModelBase* topicModel() { return m_topics.model(); }
    RecordModelBase* myDoubtModel() { return m_myDoubts.model(); }
    RecordModelBase* teacherDoubtModel() { return m_teacherDoubts.model(); }
    RecordModelBase* replyModel() { return m_replies.model(); }
    DoubtAttachments* attachmentPart() { return m_composer.attachments(); }
    QString token() const;

    Session* m_session;
    QString m_message;
    int m_filter = 0;
    int m_savedTab = 0;
    bool m_composerVisible = true;
    bool m_replyAllowed = false; // the open conversation may reply
    int m_sending = 0;           // doubts on their way
    DoubtsList<DropdownKeyValueRes> m_subjects;
    DoubtsList<DropdownKeyValueRes> m_topics;
    DoubtsList<DoubltListRes> m_myDoubts;
    DoubtsList<DoubltListRes> m_teacherDoubts;
    DoubtsList<ChatDoubltListRes> m_replies;
    DoubtComposer m_composer;
    ClipPlayer m_clip;
};

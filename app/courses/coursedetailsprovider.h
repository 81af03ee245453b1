#pragma once

#include "courses/coursedetailsres.h"
#include "kit/framenotice.h"
#include "kit/holders.h"
#include "kit/providerbase.h"
#include "kit/recordmodel.h"
#include "video/lessonrows.h"
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <QPointer>
#include <optional>

class Session;

class FileDownload;

// The contents of a topic and the PDF download that runs from them.
class CourseDetailsProvider : public ErrorProviderBase, public LessonRows
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // QML meets the root's holder (see kit/holders.h).
    static CourseDetailsProvider* create(QQmlEngine*, QJSEngine*) { return holders::create<CourseDetailsProvider>(); }

private:
    Q_PROPERTY(bool hasDetails READ hasDetails NOTIFY changed)
    Q_PROPERTY(RecordModelBase* tabs READ tabs CONSTANT)
    // The tab the page shows; -1 before the first details of a topic arrive.
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY changed)
    // The selected tab's caption (empty without one), what the body shows for
    // it (tabBody) and its message (tabMessage).
    Q_PROPERTY(QString selectedLable READ selectedLable NOTIFY changed)
    Q_PROPERTY(QString selectedBody READ selectedBody NOTIFY changed)
    Q_PROPERTY(QString selectedMessage READ selectedMessage NOTIFY changed)
    Q_PROPERTY(RecordModelBase* videos READ videos CONSTANT)
    Q_PROPERTY(RecordModelBase* pdfs READ pdfs CONSTANT)
    // One value for all PDF rows: the fraction (0 to 1) of the running download.
    Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY changed)
public:
    explicit CourseDetailsProvider(Session* session, QObject* parent = nullptr);
    ~CourseDetailsProvider() override;

    QCoro::Task<> getCourseDetailsTask(qint64 courseId, qint64 subjectId, qint64 topicId);
    Q_INVOKABLE void getCourseDetails(qint64 courseId, qint64 subjectId, qint64 topicId)
    {
        getCourseDetailsTask(courseId, subjectId, topicId);
    }
    Q_INVOKABLE void setStatus(Status::Value status) { ProviderBase::setStatus(status); }
    // Loads a topic opened anew: its first details choose the opening tab.
    Q_INVOKABLE void openTopic(qint64 courseId, qint64 subjectId, qint64 topicId);
    Q_INVOKABLE void selectTab(int index);
    // A video row's tap: the lesson's player page, whatever the kind of video.
    Q_INVOKABLE void openVideo(int row);
    int selectedTab() const { return m_selectedTab; }

    // The tab a freshly loaded page opens on: the first when it is offered,
    // else the second; -1 when there is no such tab.
    Q_INVOKABLE int initialTab() const;
    static int initialTabOf(const QList<TabType>& tabs);
    // What the body shows for the selected tab: "course_video" or "course_pdf"
    // (that list), "message" (the tab's message, or "Something went wrong."
    // without a tab) or "none" (an offered tab of another kind).
    Q_INVOKABLE QString tabBody(int selected) const;
    static QString tabBodyOf(const QList<TabType>& tabs, int selected);
    Q_INVOKABLE QString tabMessage(int selected) const;
    QString selectedLable() const;
    QString selectedBody() const { return tabBody(m_selectedTab); }
    QString selectedMessage() const { return tabMessage(m_selectedTab); }

    // The topic whose contents were asked for last: where its lessons were
    // opened, which names their kept copies.
    struct Topic
    {
        qint64 courseId = 0;
        qint64 subjectId = 0;
        qint64 topicId = 0;
    };
    Topic topic() const { return m_topic; }

    // The PDF download, started from the row at `index` of the PDF list.
    QCoro::Task<> askPermissionTask(int index);
    Q_INVOKABLE void askPermission(int index) { askPermissionTask(index); }
    Q_INVOKABLE void downloadingIndex(int index, const QString& path);
    QCoro::Task<> downloadPDFTask(int index, QString path);
    Q_INVOKABLE void downloadPDF(int index, const QString& path) { downloadPDFTask(index, path); }
    Q_INVOKABLE void cancleDownload(int index);
    // Where a PDF of the list is kept in the documents folder.
    QString targetPath(int index) const;

    // The lesson rows for the video downloads.
    std::optional<Lesson> lesson(int row) const override;
    void setVideoDownloading(qint64 videoId, bool downloading) override;

    // "42.5%" for 0.425.
    Q_INVOKABLE static QString percentText(double fraction);

    const std::optional<CourseDetailsRes>& details() const { return m_details; }
    bool hasDetails() const { return m_details.has_value(); }
    RecordModel<TabType>* tabs() { return &m_tabs; }
    RecordModel<CourseVideo>* videos() { return &m_videos; }
    RecordModel<CoursePdf>* pdfs() { return &m_pdfs; }
    double downloadProgress() const { return m_downloadProgress; }
    // How often the screens were told about progress (at most once a frame).
    int progressNotices() const { return m_progressNotice.count(); }

protected:
    bool hasContent() const override { return hasDetails(); }

private:
    Session* m_session; // the token of every request
    const CoursePdf* pdfAt(int index) const;
    void setDownloading(int index, bool downloading);
    void setProgress(double fraction);
    void refreshLists();

    std::optional<CourseDetailsRes> m_details;
    int m_selectedTab = -1;
    Topic m_topic;
    RecordModel<TabType> m_tabs;
    RecordModel<CourseVideo> m_videos;
    RecordModel<CoursePdf> m_pdfs;
    double m_downloadProgress = 0;
    // The cancel handle of the latest download; empty once used.
    QPointer<FileDownload> m_cancelHandle;
    FrameNotice m_progressNotice;
};

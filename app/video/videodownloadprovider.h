#pragma once

#include "api/apiresponse.h"
#include "api/filedownload.h"
#include "kit/framenotice.h"
#include "kit/holders.h"
#include "kit/providerbase.h"
#include "kit/recordmodel.h"
#include "video/coursevideo.h"
#include "video/videoqualityres.h"
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <optional>

class LessonRows;
class Session;

// Lesson videos kept on the computer: the qualities offered for a lesson, its
// download into the documents folder (recorded in the video table) and its
// playback, and the rows of the "My Downloads" page. It keeps no loading
// status of its own.
class VideoDownloadProvider : public ProviderBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // QML meets the root's holder (see kit/holders.h).
    static VideoDownloadProvider* create(QQmlEngine*, QJSEngine*) { return holders::create<VideoDownloadProvider>(); }

private:
    // One value for all rows: the fraction (0 to 1) of the running download.
    Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY changed)
    // Whether the download control and the "My Downloads" entries are shown
    // (the video-downloads setting).
    Q_PROPERTY(bool enabled READ enabled CONSTANT)
    Q_PROPERTY(bool hasQualities READ hasQualities NOTIFY changed)
    Q_PROPERTY(RecordModelBase* qualities READ qualities CONSTANT)
    // The qualities of the offered lesson already kept on the computer (the
    // rows of `qualities` say it too).
    Q_PROPERTY(QStringList storedQualities READ storedQualities NOTIFY changed)
    Q_PROPERTY(RecordModelBase* downloads READ downloads CONSTANT)
    Q_PROPERTY(bool downloadsLoaded READ downloadsLoaded NOTIFY changed)
public:
    VideoDownloadProvider(Session* session, LessonRows* lessons, QObject* parent = nullptr);
    ~VideoDownloadProvider() override;

    // Its own HTTP client waits up to 1800 s to connect and between bytes.
    Q_INVOKABLE void configureClient();
    int timeoutMs() const { return m_timeoutMs; }

    // Both answer only the reply's status (false after an unreadable reply).
    QCoro::Task<ApiResponse> getVideoQualityTask(QString videoUrl);
    Q_INVOKABLE void getVideoQuality(const QString& videoUrl) { getVideoQualityTask(videoUrl); }
    QCoro::Task<ApiResponse> getVideoQualityFromCdnTask(qint64 videoId);
    Q_INVOKABLE void getVideoQualityFromCdn(qint64 videoId) { getVideoQualityFromCdnTask(videoId); }

    // The download control of a lesson row: reads the stored qualities and asks
    // for the offered ones (by id for "bunny_cdn", else by address); on success
    // the row opens its quality sheet (qualitiesOffered).
    QCoro::Task<bool> offerQualitiesTask(CourseVideo video, qint64 courseId, qint64 subjectId, qint64 topicId);
    // `row` of the video list of the topic the contents holder shows.
    Q_INVOKABLE void offerQualities(int row);
    // A card of the sheet: the offered lesson in that quality.
    Q_INVOKABLE void chooseQuality(int index);

    // Plays the stored copy when there is one, else downloads it.
    QCoro::Task<> askPermissionTask(qint64 courseId, CourseVideo video, QString quality, qint64 subjectId,
                                    qint64 topicId, QString address);
    Q_INVOKABLE void cancleDownload();
    void decryptAndPlayVideo(qint64 courseId, const CourseVideo& video, const QString& quality, qint64 subjectId,
                             qint64 topicId);
    // Where this lesson in this quality is kept.
    static QString storedPath(qint64 courseId, const CourseVideo& video, const QString& quality, qint64 subjectId,
                              qint64 topicId);

    // The "My Downloads" page.
    QCoro::Task<> loadDownloadsTask();
    Q_INVOKABLE void loadDownloads() { loadDownloadsTask(); }
    Q_INVOKABLE void playDownload(int row);
    Q_INVOKABLE void deleteDownload(int row);

    double downloadProgress() const { return m_downloadProgress; }
    bool enabled() const;
    bool hasQualities() const { return m_hasQualities; }
    RecordModel<VideoQualityRes>* qualities() { return &m_qualities; }
    QStringList storedQualities() const { return m_storedQualities; }
    RecordModel<CourseVideo>* downloads() { return &m_downloads; }
    bool downloadsLoaded() const { return m_downloadsLoaded; }

signals:
    // The offered qualities arrived: the row shows its sheet.
    void qualitiesOffered();
    // A download ended (stored or not).
    void downloadEnded(bool stored, const QString& title);

private:
    struct Lesson
    {
        CourseVideo video;
        qint64 courseId = 0;
        qint64 subjectId = 0;
        qint64 topicId = 0;
    };
    QCoro::Task<ApiResponse> askQualities(QString path, QString key, QVariant value);
    QCoro::Task<> readStoredQualities(Lesson lesson);
    // Marks the offered qualities whose copies are kept (their `stored` role).
    void markStored();
    QCoro::Task<> download(Lesson lesson, QString quality, QString address, QString path);
    void endDownload(const Lesson& lesson, const FileDownload* download);

    Session* m_session;              // the token of every request
    LessonRows* m_lessons;           // whose rows start a download and show it running
    QNetworkAccessManager m_network; // no base address, no fixed headers
    int m_timeoutMs = 0;
    bool m_hasQualities = false;
    RecordModel<VideoQualityRes> m_qualities;
    QStringList m_storedQualities;
    std::optional<Lesson> m_offered; // the lesson of the open sheet
    double m_downloadProgress = 0;
    FrameNotice m_progressNotice;
    // The cancel handle of the latest download; empty once used.
    QPointer<FileDownload> m_cancelHandle;
    QPointer<FileDownload> m_running;
    QSet<QString> m_writing; // the files being downloaded
    RecordModel<CourseVideo> m_downloads;
    bool m_downloadsLoaded = false;
};

/*
 * Loads the contents of a topic, keeps them as the source of the tab, video and PDF rows, and runs
 * the PDF downloads started from those rows. openTopic forgets the tab and starts
 * getCourseDetailsTask, which stores the reply in m_details, copies it into the row models and
 * picks a tab. A PDF tap goes through askPermissionTask, downloadingIndex and downloadPDFTask, or
 * straight to the viewer when the file is there already. Downloading marks are written to
 * m_details and to the row model by the same index, so both must keep the same order.
 */
#include "courses/coursedetailsprovider.h"

#include "api/apiread.h"
#include "api/filedownload.h"
#include "core/displaytext.h"
#include "core/jsonreader.h"
#include "core/paths.h"
#include "kit/navigator.h"
#include "platform/filenames.h"
#include "platform/permissions.h"
#include "session/session.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace {

const QString kSomethingWrong = QStringLiteral("Something went wrong.");

Form detailsForm(qint64 courseId, qint64 subjectId, qint64 topicId, const QString& token)
{
    return Form{{QStringLiteral("course_id"), courseId},
                {QStringLiteral("subject_id"), subjectId},
                {QStringLiteral("topic_id"), topicId},
                {QStringLiteral("token"), token}};
}

void openViewer(const QString& address)
{
    Navigator::instance()->push(QStringLiteral("PDFViewWEB"), {{QStringLiteral("address"), address}});
}

} // namespace

CourseDetailsProvider::CourseDetailsProvider(Session* session, QObject* parent)
    : ErrorProviderBase(parent), m_session(session), m_progressNotice([this] { emit changed(); })
{}

CourseDetailsProvider::~CourseDetailsProvider() = default;

QCoro::Task<> CourseDetailsProvider::getCourseDetailsTask(qint64 courseId, qint64 subjectId, qint64 topicId)
{
    // Taken before the wait: a reply whose generation is no longer the latest returns early and
    // leaves details, rows, tab and load state to the newer request.
    const quint64 generation = beginLoad();
    // Set before the wait, so topic() names the topic asked for while its reply is still out, and
    // after a failure too.
    m_topic = {courseId, subjectId, topicId};
    ApiRead<CourseDetailsRes> read
        = co_await apiRead<CourseDetailsRes>(detailsForm(courseId, subjectId, topicId, m_session->token()),
                                             QStringLiteral("/course-content"), &courseDetailsResFromJson);
    if (!isLatest(generation))
        co_return; // another topic, or a retry, was asked for since
    const ApiResponse& response = read.response;
    if (response.status) {
        m_details = std::move(read.value);
    } else {
        // The old details go as well, so that refreshLists empties the rows instead of leaving
        // earlier ones beside the error.
        m_details.reset();
        setError(response.messageText());
        Navigator::instance()->showErrorMessage(response.messageText(), 1, SnackbarType::info);
    }
    refreshLists();
    // The first details that arrive for an opened topic choose its opening
    // tab; a retry or a reload keeps the tab the student is on.
    if (m_details && m_selectedTab < 0)
        m_selectedTab = initialTab();
    // Judged by m_details and not by response.status, so a reply that brought no details ends as a
    // load without them.
    endLoad(!m_details);
}

void CourseDetailsProvider::openTopic(qint64 courseId, qint64 subjectId, qint64 topicId)
{
    // -1 is what lets getCourseDetailsTask choose a tab. Without it a topic opened after another
    // would keep the index left there, say 1.
    m_selectedTab = -1;
    getCourseDetailsTask(courseId, subjectId, topicId);
}

void CourseDetailsProvider::selectTab(int index)
{
    // Not range-checked here, because the readers do it: index 7 with two tabs gives an empty
    // caption, the body "message" and the text "Something went wrong."
    m_selectedTab = index;
    emit changed();
}

QString CourseDetailsProvider::selectedLable() const
{
    // As the tab buttons show it (their role), so that the two compare.
    return m_selectedTab >= 0 && m_selectedTab < m_tabs.rowCount()
        ? displaytext::shown(m_tabs.records().at(m_selectedTab).lable)
        : QString();
}

void CourseDetailsProvider::openVideo(int row)
{
    if (row < 0 || row >= m_videos.rowCount())
        return;
    // Every lesson opens the course video page; the page finds its sources by
    // the lesson's kind.
    const CourseVideo& video = m_videos.records().at(row);
    Navigator::instance()->push(QStringLiteral("CourseVideoPlayer"),
                                {{QStringLiteral("videoUrl"), video.videoUrl},
                                 {QStringLiteral("videoType"), video.videoType},
                                 {QStringLiteral("videoId"), video.videoId},
                                 {QStringLiteral("lessonTitle"), video.title},
                                 {QStringLiteral("thumbnail"), video.thumbnail}});
}

void CourseDetailsProvider::refreshLists()
{
    // The models hold copies and stay the same objects, so QML keeps its pointers while the rows
    // change. Without details, or with a list absent from them, the model is emptied.
    m_tabs.setRecords(m_details ? m_details->tabType : QList<TabType>());
    m_videos.setRecords(m_details ? m_details->courseVideo.value_or(QList<CourseVideo>()) : QList<CourseVideo>());
    m_pdfs.setRecords(m_details ? m_details->coursePdf.value_or(QList<CoursePdf>()) : QList<CoursePdf>());
}

int CourseDetailsProvider::initialTab() const
{
    return m_details ? initialTabOf(m_details->tabType) : -1;
}

// Looks at the status of the first tab only. Statuses {false, true} give 1, and so do {false,
// false}, where the second tab then shows its message; a single tab with status false gives -1.
int CourseDetailsProvider::initialTabOf(const QList<TabType>& tabs)
{
    if (tabs.isEmpty())
        return -1;
    if (tabs.first().status)
        return 0;
    return tabs.size() > 1 ? 1 : -1;
}

QString CourseDetailsProvider::tabBody(int selected) const
{
    return tabBodyOf(m_details ? m_details->tabType : QList<TabType>(), selected);
}

QString CourseDetailsProvider::tabBodyOf(const QList<TabType>& tabs, int selected)
{
    // The range test has to come first, as it guards the at() after it. A "course_pdf" tab gives
    // "course_pdf" when its status is true and "message" when it is false.
    if (selected < 0 || selected >= tabs.size() || !tabs.at(selected).status)
        return QStringLiteral("message");
    const TabType& tab = tabs.at(selected);
    if (tab.key == QLatin1String("course_video") || tab.key == QLatin1String("course_pdf"))
        return tab.key;
    return QStringLiteral("none");
}

QString CourseDetailsProvider::tabMessage(int selected) const
{
    if (!m_details || selected < 0 || selected >= m_details->tabType.size())
        return kSomethingWrong;
    return displaytext::shown(m_details->tabType.at(selected).message);
}

// Keeps one decimal, also for whole numbers: 1 gives "100.0%" and 1.0 / 3 gives "33.3%".
QString CourseDetailsProvider::percentText(double fraction)
{
    return QString::number(fraction * 100, 'f', 1) + QLatin1Char('%');
}

// The pointer leads into m_details and is valid until the details are replaced or reset, so it
// must not be kept across a co_await. Null stands for no details, no PDF list or an index outside
// it.
const CoursePdf* CourseDetailsProvider::pdfAt(int index) const
{
    if (!m_details || !m_details->coursePdf || index < 0 || index >= m_details->coursePdf->size())
        return nullptr;
    return &m_details->coursePdf->at(index);
}

// Empty when there is no such row. For a note with pdfId 12 the substitute name handed to
// fromAddress is "12.pdf".
QString CourseDetailsProvider::targetPath(int index) const
{
    const CoursePdf* pdf = pdfAt(index);
    if (!pdf)
        return {};
    // The address is the service's text: its last part is only a name.
    const QString name
        = filenames::fromAddress(pdf->localFileUrl, QString::number(pdf->pdfId) + QStringLiteral(".pdf"));
    return QDir(paths::documents()).filePath(name);
}

// There is no co_await in the body, so it runs to its end within the call. What it throws is
// caught below and shown as a message, because askPermission drops the task and nobody would see
// the exception.
QCoro::Task<> CourseDetailsProvider::askPermissionTask(int index)
{
    try {
        if (!pdfAt(index))
            throw std::runtime_error("no such PDF");
        const QString folder = paths::ensure(paths::documents());
        if (!QDir(folder).exists())
            throw std::runtime_error("the documents folder cannot be made");
        const QString path = targetPath(index);
        emit changed();

        // Asked before the look at the disk, so a refusal also keeps a PDF that is already there
        // from being opened.
        if (const QString refusal = permissions::storageRefusal(); !refusal.isEmpty()) {
            Navigator::instance()->showErrorMessage(refusal);
            co_return;
        }
        // An existing file counts as a complete one. This relies on a failed download leaving
        // nothing on disk; a partial file would be opened as if finished.
        if (QFile::exists(path))
            openViewer(path);
        else
            downloadingIndex(index, path);
    } catch (const std::exception& e) {
        Navigator::instance()->showErrorMessage(QStringLiteral("CATCH ERROR: ") + QString::fromUtf8(e.what()));
    }
}

void CourseDetailsProvider::setDownloading(int index, bool downloading)
{
    // Also makes the dereference below valid: pdfAt is null when there are no details or no PDF
    // list.
    if (!pdfAt(index))
        return;
    // Changed in m_details first and then copied to the row, since refreshLists refills the rows
    // from m_details and would otherwise lose the mark.
    CoursePdf& pdf = (*m_details->coursePdf)[index];
    pdf.isDownloading = downloading;
    m_pdfs.setRecord(index, pdf);
}

std::optional<LessonRows::Lesson> CourseDetailsProvider::lesson(int row) const
{
    const QList<CourseVideo>& videos = m_videos.records();
    if (row < 0 || row >= videos.size())
        return std::nullopt;
    // The ids are those of the topic asked for last, not values read from the video itself.
    return Lesson{videos[row], m_topic.courseId, m_topic.subjectId, m_topic.topicId};
}

void CourseDetailsProvider::setVideoDownloading(qint64 videoId, bool downloading)
{
    if (!m_details || !m_details->courseVideo)
        return;
    QList<CourseVideo>& videos = *m_details->courseVideo;
    for (int i = 0; i < videos.size(); ++i) {
        // There is no break, so rows that share the id are all marked. Rows already in the wanted
        // state are skipped, which spares the model a needless update.
        if (videos[i].videoId == videoId && videos[i].isDownloading != downloading) {
            videos[i].isDownloading = downloading;
            m_videos.setRecord(i, videos[i]);
        }
    }
}

void CourseDetailsProvider::downloadingIndex(int index, const QString& path)
{
    // Marked before the download starts: downloadPDF runs at once up to its first wait, and a
    // download that ended there would have its cleared mark set again afterwards.
    setDownloading(index, true);
    downloadPDF(index, path);
    emit changed();
}

void CourseDetailsProvider::setProgress(double fraction)
{
    // The value is stored at once, while the signal goes through m_progressNotice, so a burst of
    // network chunks does not redraw the page for each one.
    m_downloadProgress = fraction;
    m_progressNotice.request();
}

// The path is taken by value because the coroutine outlives the call; a reference to the caller's
// string could dangle after the first wait.
QCoro::Task<> CourseDetailsProvider::downloadPDFTask(int index, QString path)
{
    auto* download = new FileDownload(this);
    m_cancelHandle = download;
    const CoursePdf* pdf = pdfAt(index);
    // Copied before the wait, as a reload meanwhile could replace m_details and leave pdf
    // dangling.
    const QString address = pdf ? pdf->localFileUrl : QString();
    // A new download starts from nothing, not from the last one's 100 %.
    m_downloadProgress = 0;

    // 250 of 1000 bytes received reports 0.25.
    const FileDownload::Result result = co_await download->run(
        QUrl(address), path, [this](qint64 received, qint64 total) { setProgress(double(received) / double(total)); });
    // Deleted from the event loop and not here, as the object may still be on the call stack that
    // resumed this coroutine.
    download->deleteLater();
    if (result == FileDownload::Result::cancelled)
        co_return; // cancleDownload has put the row back already
    // An earlier download that ends while a later one runs leaves the shared
    // progress to the later one.
    const bool latest = m_cancelHandle == download || !m_cancelHandle;
    // Cleared only by its own download. If B was started while A ran, the handle is B's, and A's
    // end must leave B cancellable.
    if (m_cancelHandle == download)
        m_cancelHandle.clear();
    setDownloading(index, false);
    if (latest) {
        m_progressNotice.stop();
        m_downloadProgress = 0;
    }
    if (result == FileDownload::Result::done) {
        Navigator::instance()->showErrorMessage(QStringLiteral("PDF downloaded successfully."), 2, SnackbarType::info);
        openViewer(address);
    }
    // A failure leaves nothing on disk and puts the row back to "Download", so
    // the student can simply try again.
    emit changed();
}

void CourseDetailsProvider::cancleDownload(int index)
{
    // This method does the whole clean-up, since downloadPDFTask returns early on a cancelled
    // result. With no download running the handle is null, and just the row and the progress are
    // reset.
    m_progressNotice.stop();
    m_downloadProgress = 0;
    setDownloading(index, false);
    if (m_cancelHandle)
        m_cancelHandle->cancel();
    m_cancelHandle.clear();
    emit changed();
}

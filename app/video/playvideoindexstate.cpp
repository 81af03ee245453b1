#include "video/playvideoindexstate.h"

#include "core/logcategories.h"

#include <QPointer>

PlayVideoIndexState::~PlayVideoIndexState()
{
    // The tracker keeps the last place, then the controller goes, then the
    // source it drives.
    delete m_tracker;
    delete m_controller;
    delete m_source;
}

void PlayVideoIndexState::open()
{
    openSource();
}

QCoro::Task<bool> PlayVideoIndexState::openSource()
{
    if (m_source)
        co_return m_controller != nullptr;
    QPointer<PlayVideoIndexState> self(this);
    m_source = new MediaSourceController(MediaSourceController::sourceUrl(m_path));
    const qint64 videoId = m_lesson.value(QStringLiteral("video_id")).toLongLong();
    if (m_progress && videoId > 0) {
        LessonPosition lesson;
        lesson.videoId = videoId;
        lesson.title = m_lesson.value(QStringLiteral("title")).toString();
        lesson.videoUrl = m_lesson.value(QStringLiteral("video_url")).toString();
        lesson.videoType = m_lesson.value(QStringLiteral("video_type")).toString();
        lesson.thumbnail = m_lesson.value(QStringLiteral("thumbnail")).toString();
        m_tracker = new LessonTracker(m_progress, m_source, lesson);
    }
    if (m_videoSink)
        m_source->attachVideoSink(m_videoSink);
    // A stored file plays as soon as it is open: asking for playback right
    // after the opening has set the source lets the engine go straight on to
    // the first picture instead of stopping once it is ready. A file that
    // cannot be opened plays nothing.
    m_source->setLooping(PlayerSettings::standard().looping);
    auto opening = m_source->initialize(); // starts at once, up to its first wait
    m_source->play();
    const bool opened = co_await std::move(opening);
    if (!self)
        co_return false;
    if (!opened) {
        qCWarning(lcMedia) << "cannot open the stored video" << m_path;
        m_source->release(); // nothing may go on playing behind the progress circle
        co_return false;
    }
    m_controller = new PlaybackController(m_source, PlayerSettings::standard());
    emit changed();
    co_return co_await m_controller->start();
}

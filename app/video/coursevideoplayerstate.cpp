#include "video/coursevideoplayerstate.h"

#include "platform/displayawake.h"
#include "video/videosourceprovider.h"

#include <QGuiApplication>
#include <QPointer>

CourseVideoPlayerState::CourseVideoPlayerState(QObject* parent)
    : QObject(parent), m_awake(new DisplayAwake(QStringLiteral("Playing a video lesson"), this))
{
    // Sent to the background, the lesson pauses; it does not resume by itself.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (m_source && (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended))
            m_source->pause();
    });
}

CourseVideoPlayerState::~CourseVideoPlayerState()
{
    m_awake->setActive(false);
    if (m_source)
        disconnect(m_source, nullptr, m_awake, nullptr);
    // The tracker keeps the last place before the source goes.
    delete m_tracker;
    delete m_controller;
    delete m_source;
}

void CourseVideoPlayerState::open()
{
    resolveAndPlay();
}

QCoro::Task<bool> CourseVideoPlayerState::resolveAndPlay()
{
    QPointer<CourseVideoPlayerState> self(this);
    const bool found
        = co_await m_provider->resolveSources(m_videoType == QLatin1String("bunny_cdn"), m_videoUrl, m_videoId);
    if (!self)
        co_return false;
    const auto& selected = m_provider->videoUrls();
    if (!found || !selected || selected->isEmpty()) {
        emit closeRequested();
        co_return false;
    }
    m_source = new MediaSourceController(QUrl(selected->first().url));
    m_controller = new PlaybackController(m_source, PlayerSettings::standard());
    if (m_progress) {
        LessonPosition lesson;
        lesson.videoId = m_videoId;
        lesson.title = m_title;
        lesson.videoUrl = m_videoUrl;
        lesson.videoType = m_videoType;
        lesson.thumbnail = m_thumbnail;
        m_tracker = new LessonTracker(m_progress, m_source, lesson);
    }
    // The display stays awake while the lesson plays, not while it is paused.
    connect(m_source, &SourceController::valueChanged, m_awake,
            [this] { m_awake->setActive(m_source && m_source->value().playing); });
    emit changed();
    // A source that cannot be opened leaves the page as it is.
    co_await m_controller->start();
    co_return true;
}

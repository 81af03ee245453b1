#include "video/coursevideoplayerstate.h"

#include "core/logcategories.h"
#include "core/myapp.h"
#include "platform/displayawake.h"
#include "platform/streamlookup.h"
#include "session/userprovider.h"
#include "video/videosourceprovider.h"

#include <QGuiApplication>
#include <QPointer>
#include <memory>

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
    delete m_controller;
    delete m_source;
}

void CourseVideoPlayerState::open()
{
    resolveAndPlay();
}

QCoro::Task<bool> CourseVideoPlayerState::resolveSources()
{
    auto* sources = MyApp::instance()->provider<VideoSourceProvider>();
    if (m_videoType == QLatin1String("bunny_cdn")) {
        const QString token = MyApp::instance()->provider<UserProvider>()->token();
        // Built before the await: gcc 12 cannot keep an initializer list across one.
        Form form;
        form.add(QStringLiteral("token"), token).add(QStringLiteral("video_id"), m_videoId);
        co_await sources->getVideoUrl(std::move(form));
        co_return sources->selected().has_value();
    }
    // The lookup lives in this frame: it must outlast the page if the page goes first.
    auto lookup = std::make_shared<streamlookup::StreamLookup>();
    const QString address = m_videoUrl;
    const streamlookup::LookupResult result = co_await lookup->lookup(address);
    if (!result.ok) {
        qCWarning(lcMedia) << "no streams for" << address << result.error;
        co_return false;
    }
    co_return sources->setVideoUrls(streamlookup::toVideoUrls(result.streams));
}

QCoro::Task<bool> CourseVideoPlayerState::resolveAndPlay()
{
    QPointer<CourseVideoPlayerState> self(this);
    const bool found = co_await resolveSources();
    if (!self)
        co_return false;
    const auto& selected = MyApp::instance()->provider<VideoSourceProvider>()->videoUrls();
    if (!found || !selected || selected->isEmpty()) {
        emit closeRequested();
        co_return false;
    }
    m_source = new MediaSourceController(QUrl(selected->first().url));
    m_controller = new PlaybackController(m_source, PlayerSettings::standard());
    // The display stays awake while the lesson plays, not while it is paused.
    connect(m_source, &SourceController::valueChanged, m_awake,
            [this] { m_awake->setActive(m_source && m_source->value().playing); });
    emit changed();
    // A source that cannot be opened leaves the page as it is.
    co_await m_controller->start();
    co_return true;
}

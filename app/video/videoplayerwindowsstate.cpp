/*
 * Plays a recorded class and changes its quality while it runs. open() has the provider resolve
 * the sources, then playSources opens one controller per quality and starts the first; from then
 * on each `changed` of the provider leads to followSelection, which moves playback to the chosen
 * source. m_list and m_sources share their indexes, and m_current tells which entry is in use.
 * Since the page can be closed during an await, the coroutines check a QPointer to it before they
 * touch members again.
 */
#include "video/videoplayerwindowsstate.h"

#include "core/logcategories.h"
#include "video/videosourceprovider.h"

#include <QPointer>

VideoPlayerWindowsState::VideoPlayerWindowsState(QObject* parent) : QObject(parent)
{}

void VideoPlayerWindowsState::setSourceProvider(VideoSourceProvider* provider)
{
    if (provider == m_provider)
        return;
    // Without this the former provider would go on triggering followSelection on a page that now
    // reads another one.
    if (m_provider)
        disconnect(m_provider, nullptr, this, nullptr);
    m_provider = provider;
    if (m_provider)
        connect(m_provider, &VideoSourceProvider::changed, this, [this] { followSelection(); });
    emit changed();
}

// The controller goes before the sources, as it plays one of them.
VideoPlayerWindowsState::~VideoPlayerWindowsState()
{
    delete m_controller;
    releaseAll();
}

void VideoPlayerWindowsState::releaseAll()
{
    for (MediaSourceController* source : m_sources)
        delete source;
    m_sources.clear();
}

void VideoPlayerWindowsState::open()
{
    loadAndPlay();
}

QCoro::Task<bool> VideoPlayerWindowsState::loadAndPlay()
{
    QPointer<VideoPlayerWindowsState> self(this);
    co_await m_provider->resolveSources(!m_isYoutube, m_url, m_videoId);
    if (!self)
        co_return false;
    co_return co_await playSources();
}

QCoro::Task<bool> VideoPlayerWindowsState::playSources()
{
    QPointer<VideoPlayerWindowsState> self(this);
    // Sources are built once per page; a repeated call stops here instead of adding a second set.
    if (m_controller || !m_sources.empty())
        co_return false;
    // Without sources the page stays on "Loading".
    m_list = m_provider->videoUrls().value_or(QList<VideoUrlRes>());
    if (m_list.isEmpty())
        co_return false;
    // Entry i of m_list becomes m_sources[i], and followSelection relies on that match.
    for (const VideoUrlRes& source : m_list)
        m_sources.push_back(new MediaSourceController(QUrl(source.url)));
    m_current = m_list.first();
    for (size_t i = 0; i < m_sources.size(); ++i) {
        // A source that fails to open keeps its place, so the indexes still agree, and the
        // remaining ones are opened all the same.
        if (!co_await m_sources[i]->initialize())
            qCWarning(lcMedia) << "cannot open the quality" << m_list.at(int(i)).quality;
        if (!self)
            co_return false;
    }
    m_controller = new PlaybackController(m_sources.front(), PlayerSettings::desktop());
    emit changed();
    co_return co_await m_controller->start();
}

QCoro::Task<bool> VideoPlayerWindowsState::followSelection()
{
    const std::optional<VideoUrlRes> selected = m_provider->selected();
    // The provider's `changed` also comes without a new choice, so a selection with the current
    // address is ignored, as is one made before playback or during a switch.
    if (!m_controller || m_switching || !selected || !m_current || selected->url == m_current->url)
        co_return false;
    const auto found
        = std::find_if(m_list.cbegin(), m_list.cend(), [&](const VideoUrlRes& s) { return s.url == selected->url; });
    if (found == m_list.cend())
        co_return false;
    QPointer<VideoPlayerWindowsState> self(this);
    m_switching = true;
    m_current = *selected;
    // The offset in m_list is the index here: choosing the third quality gives 2, hence
    // m_sources[2].
    MediaSourceController* next = m_sources[size_t(found - m_list.cbegin())];
    // Position and full screen are read before the old source is released.
    const qint64 position = m_controller->source()->value().position;
    const bool fullScreen = m_controller->fullScreen();
    // The old controller stays on show (its source released) until the new one
    // plays, so the view and its full-screen page are not torn down in between.
    PlaybackController* old = m_controller;
    old->source()->release();
    auto* controller = new PlaybackController(next, PlayerSettings::desktop());
    const bool playing = co_await controller->start(); // opens the source again if it was released
    if (!self) {
        // The new controller is not yet in m_controller, so the destructor did not delete it.
        delete controller;
        co_return false;
    }
    m_switching = false;
    m_controller = controller;
    next->seekTo(position);
    if (fullScreen)
        m_controller->enterFullScreen();
    // The view learns of the new controller before the old one is destroyed.
    emit changed();
    old->deleteLater();
    emit switched();
    // A selection made while this one was under way is followed now.
    if (m_provider->selected() && m_provider->selected()->url != m_current->url)
        followSelection();
    co_return playing;
}

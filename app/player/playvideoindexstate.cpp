/*
 * Opens the stored file in two awaited steps, source then controller, and tells QML through
 * changed() once the controller exists.
 */
#include "player/playvideoindexstate.h"

#include <QLoggingCategory>
#include <QPointer>

Q_DECLARE_LOGGING_CATEGORY(lcMedia)

PlayVideoIndexState::~PlayVideoIndexState()
{
    // The controller goes first, then the source it drives.
    delete m_controller;
    delete m_source;
}

void PlayVideoIndexState::open()
{
    openSource();
}

QCoro::Task<bool> PlayVideoIndexState::openSource()
{
    // The source is made once per page; a second call while the first is still opening returns
    // false.
    if (m_source)
        co_return m_controller != nullptr;
    QPointer<PlayVideoIndexState> self(this);
    m_source = new MediaSourceController(MediaSourceController::sourceUrl(m_path));
    const bool opened = co_await m_source->initialize();
    // The page may have been closed during the wait, so no member is touched before this check.
    if (!self)
        co_return false;
    if (!opened) {
        qCWarning(lcMedia) << "cannot open the stored video" << m_path;
        co_return false;
    }
    m_controller = new PlaybackController(m_source, PlayerSettings::standard());
    emit changed();
    co_return co_await m_controller->start();
}

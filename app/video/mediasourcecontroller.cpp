#include "video/mediasourcecontroller.h"

#include "core/heaptuning.h"
#include "core/logcategories.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

// A pipeline that stopped frees its pictures on the media engine's threads,
// whose heaps keep that memory for threads that never come back: every lesson
// watched added some 15 MB to the resident size for good. Handed back to the
// system once the pipeline's threads are done with it, off the UI thread.
constexpr int kReleaseHeapDelayMs = 1000;

void releaseHeapSoon()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QTimer::singleShot(kReleaseHeapDelayMs, app,
                           [] { QThreadPool::globalInstance()->start(&heaptuning::release); });
}

} // namespace

MediaSourceController::MediaSourceController(const QUrl& source, QObject* parent)
    : SourceController(parent), m_source(source)
{
    m_player.setAudioOutput(&m_audio);
    for (auto signal : {&QMediaPlayer::positionChanged, &QMediaPlayer::durationChanged})
        connect(&m_player, signal, this, &SourceController::valueChanged);
    connect(&m_player, &QMediaPlayer::playbackStateChanged, this, &SourceController::valueChanged);
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, &SourceController::valueChanged);
    connect(&m_player, &QMediaPlayer::playbackRateChanged, this, &SourceController::valueChanged);
    connect(&m_player, &QMediaPlayer::metaDataChanged, this, &SourceController::valueChanged);
    connect(&m_audio, &QAudioOutput::volumeChanged, this, &SourceController::valueChanged);
    connect(&m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
        qCWarning(lcMedia) << "cannot play" << m_source << text;
        emit valueChanged();
    });
}

MediaSourceController::~MediaSourceController()
{
    if (m_initialized)
        releaseHeapSoon();
}

QUrl MediaSourceController::sourceUrl(const QString& pathOrAddress)
{
    const QUrl url(pathOrAddress);
    if (url.scheme().size() > 1) // "C:" is a drive, not a scheme
        return url;
    return QUrl::fromLocalFile(QFileInfo(pathOrAddress).absoluteFilePath());
}

QCoro::Task<bool> MediaSourceController::initialize()
{
    if (m_initialized)
        co_return true;
    QPointer<MediaSourceController> self(this);
    const auto settled = [this] {
        const QMediaPlayer::MediaStatus status = m_player.mediaStatus();
        return m_player.error() != QMediaPlayer::NoError || status == QMediaPlayer::InvalidMedia
            || status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia
            || status == QMediaPlayer::BufferingMedia;
    };
    // One single-shot timer is both the time-out and the wake-up: the engine's
    // signals only restart it at 0, so the awaiting side is resumed exactly once.
    QTimer gate;
    gate.setSingleShot(true);
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, &gate, [&gate, settled] {
        if (settled())
            gate.start(0);
    });
    connect(&m_player, &QMediaPlayer::errorOccurred, &gate, [&gate] { gate.start(0); });
    if (m_player.source() != m_source)
        m_player.setSource(m_source);
    if (!settled()) {
        gate.start(kOpenTimeoutMs);
        co_await gate;
        if (!self)
            co_return false;
    }
    const QMediaPlayer::MediaStatus status = m_player.mediaStatus();
    if (m_player.error() != QMediaPlayer::NoError || !settled() || status == QMediaPlayer::InvalidMedia) {
        qCWarning(lcMedia) << "cannot open" << m_source << status << m_player.errorString();
        co_return false;
    }
    m_initialized = true;
    emit valueChanged();
    co_return true;
}

void MediaSourceController::play()
{
    m_player.play();
}

void MediaSourceController::pause()
{
    m_player.pause();
}

void MediaSourceController::seekTo(qint64 positionMs)
{
    m_player.setPosition(positionMs);
}

void MediaSourceController::setLooping(bool looping)
{
    m_player.setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
}

void MediaSourceController::setVolume(double volume)
{
    m_audio.setVolume(float(qBound(0.0, volume, 1.0)));
}

void MediaSourceController::setPlaybackSpeed(double speed)
{
    m_player.setPlaybackRate(speed);
}

void MediaSourceController::release()
{
    m_player.stop();
    m_player.setSource(QUrl());
    // A released source must not draw into the output of the one that replaced it.
    attachVideoSink(nullptr);
    if (m_initialized)
        releaseHeapSoon();
    m_initialized = false;
    emit valueChanged();
}

void MediaSourceController::attachVideoSink(QObject* sink)
{
    // Handing the engine the sink it already has would make it link its
    // pipeline's picture end again, just when the first picture is due.
    if (sink && qobject_cast<QVideoSink*>(sink) == m_sink)
        return;
    if (m_sink)
        disconnect(m_sink, nullptr, this, nullptr);
    m_sink = qobject_cast<QVideoSink*>(sink);
    m_player.setVideoSink(m_sink);
    // The picture's size comes from the frames themselves: the sink's own
    // accessors lock the sink, which is already locked while it reports a frame.
    if (m_sink) {
        connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            if (frame.isValid() && frame.size() != m_frameSize) {
                m_frameSize = frame.size();
                emit valueChanged();
            }
        });
    }
}

SourceValue MediaSourceController::value() const
{
    SourceValue v;
    const QMediaPlayer::MediaStatus status = m_player.mediaStatus();
    v.initialized = m_initialized;
    v.playing = m_player.playbackState() == QMediaPlayer::PlayingState;
    v.buffering = m_initialized
        && (status == QMediaPlayer::LoadingMedia || status == QMediaPlayer::BufferingMedia
            || status == QMediaPlayer::StalledMedia);
    v.duration = m_player.duration();
    // At the end the engine may stop a few milliseconds short of the duration.
    v.position = status == QMediaPlayer::EndOfMedia ? v.duration : m_player.position();
    v.volume = m_audio.volume();
    v.speed = m_player.playbackRate();
    v.size = m_player.metaData().value(QMediaMetaData::Resolution).toSize();
    if (v.size.isEmpty())
        v.size = m_frameSize;
    v.hasError = m_player.error() != QMediaPlayer::NoError;
    if (v.hasError)
        v.errorDescription = m_player.errorString().isEmpty() ? QStringLiteral("This video cannot be played.")
                                                              : m_player.errorString();
    return v;
}

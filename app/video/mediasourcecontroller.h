#pragma once

#include "video/sourcecontroller.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

class QVideoSink;

// A source played by the media engine: a network address or a local file. The
// picture goes to the video output the player view attaches.
class MediaSourceController : public SourceController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the playing pages")
public:
    explicit MediaSourceController(const QUrl& source, QObject* parent = nullptr);
    ~MediaSourceController() override;

    // A file path or an address.
    static QUrl sourceUrl(const QString& pathOrAddress);

    QCoro::Task<bool> initialize() override;
    void play() override;
    void pause() override;
    void seekTo(qint64 positionMs) override;
    void setLooping(bool looping) override;
    void setVolume(double volume) override;
    void setPlaybackSpeed(double speed) override;
    void release() override;
    SourceValue value() const override;

    void attachVideoSink(QObject* sink) override;
    QUrl source() const { return m_source; }
    // Time the engine may take to open a source before it counts as unplayable.
    static constexpr int kOpenTimeoutMs = 30000;

private:
    QUrl m_source;
    QMediaPlayer m_player;
    QAudioOutput m_audio;
    QVideoSink* m_sink = nullptr;
    QSize m_frameSize;
    bool m_initialized = false;
};

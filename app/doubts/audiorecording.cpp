#include "doubts/audiorecording.h"

#include "core/paths.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QAudioOutput>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QMediaRecorder>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
const QString kPartialEnd = QStringLiteral(".partial.aac");

// An exclusive lock on an open file, given up when it is closed or the process
// ends, however it ends: what tells a live recording from a killed one.
bool lockOpenFile(QFile& file)
{
#ifdef Q_OS_UNIX
    return ::flock(file.handle(), LOCK_EX | LOCK_NB) == 0;
#else
    Q_UNUSED(file);
    return true; // the recorder's open file cannot be removed there anyway
#endif
}

// On the disk before it takes the final name, so that a power cut right after
// the rename does not leave a short file under it.
void syncToDisk(const QString& path)
{
#ifdef Q_OS_UNIX
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        ::fdatasync(file.handle());
#else
    Q_UNUSED(path);
#endif
}

} // namespace

AudioRecording::AudioRecording(QObject* parent) : QObject(parent)
{
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, [this] {
        ++m_elapsed;
        emit changed();
    });
    m_limit.setSingleShot(true);
    m_limit.setInterval(longestSeconds * 1000);
    connect(&m_limit, &QTimer::timeout, this, &AudioRecording::stop);
}

AudioRecording::~AudioRecording()
{
    if (m_recorder)
        m_recorder->stop();
    if (m_player)
        m_player->stop();
    // A recording the dialog leaves unfinished is not kept.
    m_recorder.reset();
    dropPartial();
}

QString AudioRecording::fileName(const QDateTime& at)
{
    const QDate d = at.date();
    const QTime t = at.time();
    return QStringLiteral("recording%1%2%3%4%5%6.aac")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

QString AudioRecording::partialFileName(const QString& finalName)
{
    return QLatin1Char('.') + QFileInfo(finalName).completeBaseName() + kPartialEnd;
}

bool AudioRecording::isPartialFileName(const QString& name)
{
    return name.startsWith(QLatin1String(".recording")) && name.endsWith(kPartialEnd);
}

int AudioRecording::sweepPartials(const QString& folder)
{
    int removed = 0;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (!isPartialFileName(entry.fileName()) || entry.isSymLink())
            continue;
        QFile file(entry.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly) || !lockOpenFile(file))
            continue; // still being recorded
        file.close();
        removed += QFile::remove(entry.absoluteFilePath()) ? 1 : 0;
    }
    return removed;
}

QString AudioRecording::elapsedText(int seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void AudioRecording::record()
{
    if (m_recording || m_finishing)
        return;
    stopPlaying();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        emit failed(QStringLiteral("No microphone was found. Connect one and try again."));
        return;
    }
    const QString folder = paths::ensure(paths::documents());
    const QString name = fileName(QDateTime::currentDateTime());
    m_path = folder + QLatin1Char('/') + name;
    m_partial = folder + QLatin1Char('/') + partialFileName(name);
    // Made owner-only before the recorder opens it (it keeps the rights of a
    // file that exists), and held locked while it is written.
    m_hold.setFileName(m_partial);
    if (!QFileInfo(folder).isDir() || !m_hold.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnly)
        || !lockOpenFile(m_hold)) {
        m_hold.close();
        m_partial.clear(); // not ours to remove
        fail(QStringLiteral("The recording could not be saved."));
        return;
    }
    m_hold.setPermissions(kOwnerOnly);

    m_session = std::make_unique<QMediaCaptureSession>();
    m_input = std::make_unique<QAudioInput>(device);
    m_recorder = std::make_unique<QMediaRecorder>();
    m_session->setAudioInput(m_input.get());
    m_session->setRecorder(m_recorder.get());
    QMediaFormat format(QMediaFormat::AAC);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    m_recorder->setMediaFormat(format);
    m_recorder->setEncodingMode(QMediaRecorder::ConstantBitRateEncoding);
    m_recorder->setAudioBitRate(128000);
    m_recorder->setAudioSampleRate(44100);
    m_recorder->setAudioChannelCount(2);
    m_recorder->setOutputLocation(QUrl::fromLocalFile(m_partial));
    connect(m_recorder.get(), &QMediaRecorder::errorOccurred, this,
            [this](QMediaRecorder::Error, const QString& text) { fail(text); });
    // The file is complete only once the recorder says it has stopped; until
    // then "Send" and "  Play    " would hand over a file still being written.
    connect(m_recorder.get(), &QMediaRecorder::recorderStateChanged, this, [this](QMediaRecorder::RecorderState state) {
        if (state == QMediaRecorder::StoppedState && m_finishing)
            finish();
    });

    m_elapsed = 0;
    m_recordedPath.clear();
    m_recording = true;
    // The sound server takes most of a second to deliver the first samples;
    // the clock (and the 1000 s limit) start with them, so the time shown is
    // the length of the file.
    connect(m_recorder.get(), &QMediaRecorder::durationChanged, this, [this](qint64 duration) {
        if (m_recording && duration > 0 && !m_tick.isActive() && m_elapsed == 0) {
            m_tick.start();
            m_limit.start();
            emit started();
        }
    });
    m_recorder->record();
    emit changed();
}

void AudioRecording::stop()
{
    if (!m_recording)
        return;
    m_tick.stop();
    m_limit.stop();
    m_recording = false;
    m_finishing = true;
    m_recorder->stop();
    if (m_finishing && m_recorder->recorderState() == QMediaRecorder::StoppedState)
        finish();
    else
        emit changed();
}

void AudioRecording::finish()
{
    m_finishing = false;
    const QUrl actual = m_recorder->actualLocation();
    const QString written = actual.isLocalFile() ? actual.toLocalFile() : m_partial;
    syncToDisk(written);
    QFile::remove(m_path); // one recorded in the same second
    if (!QFile::rename(written, m_path)) {
        QFile::remove(written);
        fail(QStringLiteral("The recording could not be saved."));
        return;
    }
    m_hold.close();
    m_partial.clear();
    m_recordedPath = m_path;
    emit changed();
}

void AudioRecording::dropPartial()
{
    m_hold.close();
    if (!m_partial.isEmpty())
        QFile::remove(m_partial);
    m_partial.clear();
}

void AudioRecording::play()
{
    if (m_recordedPath.isEmpty() || !QFile::exists(m_recordedPath))
        return;
    m_output = std::make_unique<QAudioOutput>();
    m_player = std::make_unique<QMediaPlayer>();
    m_player->setAudioOutput(m_output.get());
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia) {
            m_playing = false;
            emit changed();
        }
    });
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this, [this] {
        m_playing = false;
        emit changed();
    });
    m_player->setSource(QUrl::fromLocalFile(m_recordedPath));
    m_playing = true;
    m_player->play();
    emit changed();
}

void AudioRecording::stopPlaying()
{
    if (m_player)
        m_player->stop();
    if (m_playing) {
        m_playing = false;
        emit changed();
    }
}

void AudioRecording::fail(const QString& message)
{
    m_tick.stop();
    m_limit.stop();
    m_finishing = false;
    if (m_recorder)
        m_recorder->stop();
    dropPartial();
    m_recording = false;
    emit changed();
    emit failed(message.isEmpty() ? QStringLiteral("The recording failed.") : message);
}

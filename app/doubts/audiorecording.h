#pragma once

#include <QDateTime>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QAudioInput;
class QAudioOutput;
class QMediaCaptureSession;
class QMediaPlayer;
class QMediaRecorder;

// The recording dialog's own recorder and player: records a voice note as
// AAC-LC (128 kbit/s, 44.1 kHz, 2 channels) into our documents folder, stopped
// after 1000 s at the latest, and plays it back. Everything is released with
// the dialog.
//
// While it records, the file has a hidden partial name (partialFileName()) and
// is owner-only; it takes its final name only once the recorder has finished
// writing it, so a run that is killed never leaves a file that looks like a
// voice note. The process holds a lock on the partial file while it records,
// and start-up removes the partial files nobody holds (sweepPartials()).
class AudioRecording : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool recording READ recording NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool hasRecording READ hasRecording NOTIFY changed)
    Q_PROPERTY(QString recordedPath READ recordedPath NOTIFY changed)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY changed)
public:
    explicit AudioRecording(QObject* parent = nullptr);
    ~AudioRecording() override;

    // "recording" + year, month, day, hour, minute, second without leading
    // zeros or separators + ".aac" (5 March 2024, 09:07:03: recording202435973.aac).
    static QString fileName(const QDateTime& at);
    // "H:MM:SS".
    static QString elapsedText(int seconds);
    // ".recording202435973.partial.aac" for "recording202435973.aac". It must
    // end in ".aac", or the recorder adds that to it; and it is nothing like
    // the ".part" files of downloads, which are kept to be resumed.
    static QString partialFileName(const QString& finalName);
    static bool isPartialFileName(const QString& name);
    // Removes the partial recordings in `folder` that no running recorder
    // holds: what a killed or crashed run left. Returns how many.
    static int sweepPartials(const QString& folder);
    static constexpr int longestSeconds = 1000;

    Q_INVOKABLE void record();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void play();
    Q_INVOKABLE void stopPlaying();

    bool recording() const { return m_recording; }
    bool playing() const { return m_playing; }
    bool hasRecording() const { return !m_recordedPath.isEmpty(); }
    QString recordedPath() const { return m_recordedPath; }
    QString elapsedText() const { return elapsedText(m_elapsed); }
    int elapsedSeconds() const { return m_elapsed; }

signals:
    void changed();
    // The first samples have arrived; the elapsed time counts from here.
    void started();
    // Recording could not start or failed; the text is for the user.
    void failed(const QString& message);

private:
    void fail(const QString& message);
    void finish();
    void dropPartial();

    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QAudioInput> m_input;
    std::unique_ptr<QMediaRecorder> m_recorder;
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_output;
    QTimer m_tick;
    QTimer m_limit;
    bool m_recording = false;
    bool m_playing = false;
    bool m_finishing = false; // stopped, the recorder still writing the file
    QString m_recordedPath;
    QString m_path;    // the final name of the file being recorded
    QString m_partial; // where it is written until the recorder is done
    QFile m_hold;      // open on m_partial while it is written, locked
    int m_elapsed = 0;
};

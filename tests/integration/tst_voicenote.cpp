// A voice note recorded for real: a sound server of the test's own with a null
// sink, a 440 Hz tone played into it, and its monitor as the microphone.
// The file is then read back with ffprobe/ffmpeg, independent of Qt.
#include "core/paths.h"
#include "doubts/audiorecording.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMediaDevices>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class VoiceNoteTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_runtime;
    QProcess m_daemon;

    static QString tool(const QString& name)
    {
        const QString path = QStandardPaths::findExecutable(name);
        if (path.isEmpty())
            qFatal("%s is missing; scripts/setup-deps installs it", qPrintable(name));
        return path;
    }

    // The output of a tool that succeeded; none when it failed.
    static std::optional<QByteArray> run(const QString& program, const QStringList& arguments, bool errorOutput = false)
    {
        QProcess p;
        p.start(tool(program), arguments);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return std::nullopt;
        return errorOutput ? p.readAllStandardError() : p.readAllStandardOutput();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        const QString socket = m_runtime.filePath(QStringLiteral("native"));
        // Everything the daemon keeps goes to the test's own folder, so a user's
        // sound server (if any) is neither used nor disturbed.
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
        qputenv("HOME", m_runtime.path().toUtf8());
        qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
        paths::setRoot(m_runtime.path());
        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_daemon.start(tool(QStringLiteral("pulseaudio")),
                       {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--log-target=stderr",
                        "--log-level=error",
                        QStringLiteral("-Lmodule-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket),
                        "-Lmodule-null-sink sink_name=tone rate=44100 channels=2",
                        "-Lmodule-sine sink=tone frequency=440",
                        // Qt lists no monitor as an input, so the monitor is
                        // handed on through a source of its own.
                        "-Lmodule-remap-source master=tone.monitor source_name=microphone"});
        QVERIFY(m_daemon.waitForStarted());
        // Ready once it answers.
        QTRY_VERIFY_WITH_TIMEOUT(run(QStringLiteral("pactl"), {"info"}).has_value(), 30000);
        QVERIFY(run(QStringLiteral("pactl"), {"set-default-source", "microphone"}));
    }

    void cleanupTestCase()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished(10000);
    }

    void recordsTheTone()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!QMediaDevices::defaultAudioInput().isNull(), 10000);
        AudioRecording recording;
        QString failure;
        connect(&recording, &AudioRecording::failed, this, [&](const QString& m) { failure = m; });

        QElapsedTimer clock;
        connect(&recording, &AudioRecording::started, this, [&] { clock.start(); });
        recording.record();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(recording.recording());
        QVERIFY(!recording.hasRecording());
        QTRY_VERIFY_WITH_TIMEOUT(recording.elapsedSeconds() >= 3, 15000);
        QVERIFY(clock.isValid());
        recording.stop();
        const double seconds = clock.elapsed() / 1000.0;
        QVERIFY(!recording.recording());
        // The file counts as recorded once the recorder has finished writing it.
        QTRY_VERIFY_WITH_TIMEOUT(recording.hasRecording(), 15000);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const QString path = recording.recordedPath();
        QVERIFY2(path.startsWith(m_runtime.path()), qPrintable(path));
        QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("recording")));

        const QJsonObject stream
            = QJsonDocument::fromJson(
                  run(QStringLiteral("ffprobe"),
                      {"-v", "error", "-count_packets", "-select_streams", "a:0", "-show_entries",
                       "stream=codec_name,profile,channels,sample_rate,nb_read_packets", "-of", "json", path})
                      .value_or(QByteArray()))
                  .object()
                  .value(QStringLiteral("streams"))
                  .toArray()
                  .at(0)
                  .toObject();
        QCOMPARE(stream.value(QStringLiteral("codec_name")).toString(), QStringLiteral("aac"));
        QCOMPARE(stream.value(QStringLiteral("profile")).toString(), QStringLiteral("LC"));
        QCOMPARE(stream.value(QStringLiteral("channels")).toInt(), 2);
        QCOMPARE(stream.value(QStringLiteral("sample_rate")).toString(), QStringLiteral("44100"));
        // An AAC frame holds 1024 samples, so the frames give the length exactly.
        const double duration = stream.value(QStringLiteral("nb_read_packets")).toString().toDouble() * 1024 / 44100;
        QVERIFY2(qAbs(duration - seconds) <= 0.5,
                 qPrintable(QStringLiteral("file %1 s, recorded for %2 s").arg(duration).arg(seconds)));

        const QByteArray levels
            = run(QStringLiteral("ffmpeg"),
                  {"-hide_banner", "-nostats", "-i", path, "-af", "volumedetect", "-f", "null", "-"}, true)
                  .value_or(QByteArray());
        const auto mean
            = QRegularExpression(QStringLiteral("mean_volume: (-?[0-9.]+) dB")).match(QString::fromUtf8(levels));
        QVERIFY2(mean.hasMatch(), levels.constData());
        // Silence reads about -91 dB; the tone far above that.
        QVERIFY2(mean.captured(1).toDouble() > -40, qPrintable(mean.captured(0)));
    }
};

QTEST_GUILESS_MAIN(VoiceNoteTest)
#include "tst_voicenote.moc"

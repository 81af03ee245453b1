// A voice note recorded for real: a sound server of the test's own with a null
// sink, a 440 Hz tone played into it, and its monitor as the microphone.
// The file is then read back with ffprobe/ffmpeg, independent of Qt.
#include "core/paths.h"
#include "doubts/audiorecording.h"
#include "support/soundserver.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMediaDevices>
#include <QRegularExpression>
#include <QTest>

#include <optional>

class VoiceNoteTest : public QObject
{
    Q_OBJECT
    SoundServer m_sound;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_sound.start(), qPrintable(m_sound.error()));
        paths::setRoot(m_sound.folder());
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
        QVERIFY2(path.startsWith(m_sound.folder()), qPrintable(path));
        QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("recording")));

        const QJsonObject stream
            = QJsonDocument::fromJson(
                  SoundServer::run(QStringLiteral("ffprobe"),
                                   {"-v", "error", "-count_packets", "-select_streams", "a:0", "-show_entries",
                                    "stream=codec_name,profile,channels,sample_rate,nb_read_packets", "-of", "json",
                                    path})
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
            = SoundServer::run(QStringLiteral("ffmpeg"),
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

// A voice note recorded for real: a sound server of the test's own with a null
// sink, a 440 Hz tone played into it, and its monitor as the microphone.
// The file is then read back with ffprobe/ffmpeg, independent of Qt. A
// recorder killed with SIGKILL half-way (in a child process) leaves no file
// under a voice note's name, and the next start of the program removes what
// it left.
#include "core/paths.h"
#include "doubts/audiorecording.h"
#include "support/soundserver.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMediaDevices>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {

// The child: records into ROOT's documents folder and says so once the first
// samples are in, then records on until it is killed.
int recordUntilKilled(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    paths::setRoot(QString::fromLocal8Bit(argv[2]));
    AudioRecording recording;
    QObject::connect(&recording, &AudioRecording::started, [] {
        std::fputs("recording\n", stdout);
        std::fflush(stdout);
    });
    QObject::connect(&recording, &AudioRecording::failed, [](const QString& message) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        QCoreApplication::exit(2);
    });
    // The sound server needs a moment before it lists its microphone.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QMediaDevices::defaultAudioInput().isNull())
            return;
        poll.stop();
        std::fputs("the microphone is there\n", stderr);
        recording.record();
    });
    poll.start(50);
    return app.exec();
}

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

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
        // Only the finished file is left, and it is the user's alone.
        QCOMPARE(namesIn(QFileInfo(path).path()), QStringList{QFileInfo(path).fileName()});
        QCOMPARE(QFileInfo(path).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    void killedWhileRecording()
    {
        QTemporaryDir profile;
        const QString documents = QDir(profile.path()).filePath(QStringLiteral("documents"));
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--record-until-killed", profile.path()});
        QVERIFY(child.waitForStarted());
        QVERIFY2(child.waitForReadyRead(30000),
                 qPrintable("the child did not start recording: " + child.readAllStandardError()));
        QCOMPARE(child.readLine(), QByteArray("recording\n"));

        const QStringList whileRecording = namesIn(documents);
        QCOMPARE(whileRecording.size(), 1);
        const QString partial = whileRecording.first();
        QVERIFY2(AudioRecording::isPartialFileName(partial), qPrintable(partial));
        QVERIFY(partial.startsWith(QLatin1Char('.')));
        // A recording that runs is not swept away by a start beside it.
        QCOMPARE(AudioRecording::sweepPartials(documents), 0);
        QCOMPARE(namesIn(documents), whileRecording);

        child.kill();
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // Nothing looks like a voice note: only the partial file is there.
        QCOMPARE(namesIn(documents), whileRecording);

        // The next start of the program clears it away.
        QProcess qor;
        qor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        qor.start(
            qEnvironmentVariable("QOR_BIN"),
            {"--profile", profile.path(), "--screenshot", profile.filePath("shot.png"), "--screenshot-delay", "0"});
        QVERIFY(qor.waitForFinished(60000));
        QCOMPARE(qor.exitCode(), 0);
        QCOMPARE(namesIn(documents), QStringList());
    }
};

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--record-until-killed") == 0)
        return recordUntilKilled(argc, argv);
    QCoreApplication app(argc, argv);
    VoiceNoteTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_voicenote.moc"

// The recording dialog's file name and elapsed-time text, and the playback
// dialog's time of a clip.
#include "doubts/audiorecording.h"
#include "doubts/clipplayer.h"

#include <QTest>

// Checks three text helpers of the recording and playback dialogs against fixed inputs, without a
// window or a sound device. The `_data` slots fill tables whose rows QtTest feeds one by one to
// the slot of the same name, where `QTEST` compares the result with the row's `text` column.
class AudioRecordingTest : public QObject
{
    Q_OBJECT
private slots:
    void fileName()
    {
        // The parts are joined without padding or separators: 2024, 3, 5, 9, 7, 3 gives 202435973.
        QCOMPARE(AudioRecording::fileName(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3))),
                 QStringLiteral("recording202435973.aac"));
        QCOMPARE(AudioRecording::fileName(QDateTime(QDate(2026, 12, 16), QTime(23, 59, 0))),
                 QStringLiteral("recording2026121623590.aac"));
    }

    void clipTime_data()
    {
        QTest::addColumn<qint64>("positionMs");
        QTest::addColumn<qint64>("durationMs");
        QTest::addColumn<QString>("text");
        // A duration of 0 leaves out the total.
        QTest::newRow("length not known yet") << qint64(0) << qint64(0) << "0:00";
        QTest::newRow("loaded") << qint64(0) << qint64(42'400) << "0:00 / 0:42";
        QTest::newRow("seconds round down") << qint64(7'999) << qint64(42'000) << "0:07 / 0:42";
        QTest::newRow("minutes") << qint64(65'000) << qint64(600'000) << "1:05 / 10:00";
        QTest::newRow("hours") << qint64(3'725'000) << qint64(7'200'000) << "1:02:05 / 2:00:00";
        // The position is capped at the duration: 43 s of 42 s shows 0:42.
        QTest::newRow("past the end") << qint64(43'000) << qint64(42'000) << "0:42 / 0:42";
        QTest::newRow("negative") << qint64(-5) << qint64(-1) << "0:00";
    }
    void clipTime()
    {
        QFETCH(qint64, positionMs);
        QFETCH(qint64, durationMs);
        QTEST(ClipPlayer::timeText(positionMs, durationMs), "text");
    }

    void elapsedText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << 0 << "0:00:00";
        QTest::newRow("a minute and five") << 65 << "0:01:05";
        // 1000 s is 16 × 60 + 40; unlike a clip's time, the hour is shown even when 0.
        QTest::newRow("the longest") << 1000 << "0:16:40";
        QTest::newRow("an hour") << 3600 << "1:00:00";
    }
    void elapsedText()
    {
        QFETCH(int, seconds);
        QTEST(AudioRecording::elapsedText(seconds), "text");
    }
};

QTEST_GUILESS_MAIN(AudioRecordingTest)
#include "tst_audiorecording.moc"

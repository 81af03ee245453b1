// The recording dialog's file name and elapsed-time text.
#include "doubts/audiorecording.h"

#include <QTest>

class AudioRecordingTest : public QObject
{
    Q_OBJECT
private slots:
    void fileName()
    {
        QCOMPARE(AudioRecording::fileName(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3))),
                 QStringLiteral("recording202435973.aac"));
        QCOMPARE(AudioRecording::fileName(QDateTime(QDate(2026, 12, 16), QTime(23, 59, 0))),
                 QStringLiteral("recording2026121623590.aac"));
    }

    void elapsedText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << 0 << "0:00:00";
        QTest::newRow("a minute and five") << 65 << "0:01:05";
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

/*
 * Checks that featureRanks() appends curlhttpsrc:257 to a GStreamer rank list unless the list
 * already ranks that element, and that the same entry is in GST_PLUGIN_FEATURE_RANK once the
 * library is loaded.
 */
#include "platform/mediaengine.h"

#include <QtTest>

class MediaEngineTest : public QObject
{
    Q_OBJECT
private slots:
    void userRanksAreKept_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QByteArray>("result");
        QTest::newRow("none") << QByteArray() << QByteArray("curlhttpsrc:257");
        QTest::newRow("other features") << QByteArray("avdec_h264:0, vaapidecodebin:MAX")
                                        << QByteArray("avdec_h264:0, vaapidecodebin:MAX,curlhttpsrc:257");
        // The space before the colon matters: the name must still be recognised, so NONE stands
        // and the text comes back byte for byte.
        QTest::newRow("the user's own choice")
            << QByteArray("souphttpsrc:MAX, curlhttpsrc :NONE") << QByteArray("souphttpsrc:MAX, curlhttpsrc :NONE");
    }
    void userRanksAreKept()
    {
        QFETCH(QByteArray, user);
        QFETCH(QByteArray, result);
        QCOMPARE(mediaengine::featureRanks(user), result);
    }

    // The library sets the preference as it loads, before any player exists.
    void setWhenTheLibraryLoads() { QVERIFY(qgetenv("GST_PLUGIN_FEATURE_RANK").contains("curlhttpsrc:257")); }
};

QTEST_GUILESS_MAIN(MediaEngineTest)
#include "tst_mediaengine.moc"

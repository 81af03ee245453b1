// Where a downloaded video is kept: the same name for storing, finding,
// playing and deleting, on either kind of file system.
#include "video/storedvideo.h"

#include <QLocale>
#include <QtTest>

using storedvideo::FileSystem;

class StoredVideoTest : public QObject
{
    Q_OBJECT
private slots:
    void fileName_data()
    {
        QTest::addColumn<FileSystem>("fileSystem");
        QTest::addColumn<QString>("quality");
        QTest::addColumn<QString>("name");
        // Four numbers and the quality are joined with ":" here and with "_" on Windows, where ":"
        // is not allowed in file names.
        QTest::newRow("posix") << FileSystem::posix << "720"
                               << "12:3:4:5:720.mp4";
        QTest::newRow("windows") << FileSystem::windows << "720"
                                 << "12_3_4_5_720.mp4";
        // An empty label keeps its separator, hence the ":" right before ".mp4".
        QTest::newRow("no quality") << FileSystem::posix << ""
                                    << "12:3:4:5:.mp4";
        // The label is the service's text: it never names a folder.
        QTest::newRow("slashes") << FileSystem::posix << "../../x\\y"
                                 << "12:3:4:5:.._.._x_y.mp4";
        // Each refused character becomes one "_": "720p:hd?*" turns into "720p_hd__".
        QTest::newRow("windows refuses") << FileSystem::windows << "720p:hd?*"
                                         << "12_3_4_5_720p_hd__.mp4";
        QTest::newRow("posix keeps") << FileSystem::posix << "720p:hd"
                                     << "12:3:4:5:720p:hd.mp4";
    }
    void fileName()
    {
        QFETCH(FileSystem, fileSystem);
        QFETCH(QString, quality);
        QFETCH(QString, name);
        QCOMPARE(storedvideo::fileName(12, 3, 4, 5, quality, fileSystem), name);
        // The path is the folder, one slash and the very same name.
        QCOMPARE(storedvideo::filePath("/docs", 12, 3, 4, 5, quality, fileSystem), "/docs/" + name);
    }

    void thisBuildsFileSystem()
    {
#ifdef Q_OS_WIN
        // The expected value follows the platform the test is built for.
        QCOMPARE(storedvideo::native(), FileSystem::windows);
#else
        QCOMPARE(storedvideo::native(), FileSystem::posix);
#endif
    }

    void downloadedAtText()
    {
        // Pins the default locale, so that month names and AM/PM do not follow the machine's
        // settings.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The day is padded to two digits but the hour is not: 16:07 reads 4:07 PM.
        QCOMPARE(storedvideo::downloadedAtText(QDateTime(QDate(2026, 3, 5), QTime(16, 7))),
                 QStringLiteral("05 Mar, 2026 at 4:07 PM"));
        // Half past midnight is 12:30 AM, not 0:30.
        QCOMPARE(storedvideo::downloadedAtText(QDateTime(QDate(2026, 12, 15), QTime(0, 30))),
                 QStringLiteral("15 Dec, 2026 at 12:30 AM"));
    }
};

QTEST_GUILESS_MAIN(StoredVideoTest)
#include "tst_storedvideo.moc"

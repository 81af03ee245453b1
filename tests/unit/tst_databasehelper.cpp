// The list of downloaded videos against real SQLite files in a temporary folder.
#include "core/paths.h"
#include "store/databasehelper.h"
#include "unit/storetesting.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every id differs, so an argument given in the wrong place finds nothing.
QJsonObject video(qint64 videoId, const QString& quality, qint64 topicId = 3)
{
    // The members are named like the table's columns, and a stored record must come back equal to
    // this one, so a column lost or renamed on the way shows up.
    return {{"title", QStringLiteral("Lesson %1").arg(videoId)},
            {"video_id", videoId},
            {"video_type", "bunny_cdn"},
            {"thumbnail", "http://files.example/t.jpg"},
            {"video_url", "http://files.example/v.mp4"},
            {"video_quality", quality},
            {"course_id", 1},
            {"subject_id", 2},
            {"topic_id", topicId},
            {"video_downloaded_at", "01 Mar, 2024 at 9:05 AM"}};
}

DatabaseHelper& store()
{
    // One instance serves all the tests although each has its own folder, so the store has to
    // follow paths::setRoot.
    return DatabaseHelper::instance();
}

// Takes a copy, so results can be compared without fixing the order in which the store gives the
// qualities.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class TestDatabaseHelper : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void createsTheSchemaInTheDocumentsFolder();
    void storesListsAndDeletesCopies();
    void badRowsAndRecordsFail_data();
    void badRowsAndRecordsFail();

private:
    // Replaced before each test and data row, which deletes the folder of the one before.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDatabaseHelper::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    paths::setRoot(m_dir->path());
}

void TestDatabaseHelper::cleanup()
{
    paths::setRoot({});
}

void TestDatabaseHelper::createsTheSchemaInTheDocumentsFolder()
{
    // This first query makes the store create its file and tables, so it has to come before Peek
    // opens the file. An empty table is a success with an empty list.
    const auto none = await(store().getAllDownloadedVideos());
    QVERIFY2(none.ok(), qPrintable(none.error));
    QVERIFY(none.value->isEmpty());
    QCOMPARE(QFileInfo(DatabaseHelper::path()).absolutePath(), QFileInfo(paths::documents()).absoluteFilePath());
    const Peek file(DatabaseHelper::path());
    QCOMPARE(file.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 6);
    // The order of the columns is compared too, not just their names.
    QCOMPARE(file.column(QStringLiteral("SELECT name FROM pragma_table_info('videos')")),
             QStringList({"id", "video_id", "title", "video_type", "thumbnail", "video_url", "video_quality",
                          "course_id", "subject_id", "topic_id", "video_downloaded_at"}));
    // SQLite's own tables are left out, and ordering by rowid lists the rest as they were created.
    QCOMPARE(file.column(QStringLiteral(
                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid")),
             QStringList({"exam", "questions", "options", "videos"}));
}

void TestDatabaseHelper::storesListsAndDeletesCopies()
{
    // Video 4 has 720 twice and 360 under topic 3, and 1080 under topic 9; video 5 has one copy.
    for (const QJsonObject& row :
         {video(4, "720"), video(4, "720"), video(4, "360"), video(4, "1080", 9), video(5, "720")}) {
        const auto stored = await(store().insertVideoData(row));
        QVERIFY2(stored.ok(), qPrintable(stored.error));
        QVERIFY(stored.onCallerThread);
    }

    // The same quality stored twice is offered once.
    const auto qualities = await(store().getVideoQualities(1, 2, 3, 4));
    QVERIFY2(qualities.ok(), qPrintable(qualities.error));
    QCOMPARE(sorted(*qualities.value), QStringList({"360", "720"}));

    const auto all = await(store().getAllDownloadedVideos());
    // Duplicates are kept here, in the order they were stored.
    QCOMPARE(all.value->size(), 5);
    QCOMPARE(all.value->at(0), video(4, "720"));
    QCOMPARE(all.value->at(4), video(5, "720"));

    // Deleting one quality of one video leaves its other qualities and the other videos.
    QVERIFY(await(store().deleteVideo(1, "720", 2, 3, 4)).ok());
    QCOMPARE(*await(store().getVideoQualities(1, 2, 3, 4)).value, QStringList({"360"}));
    QCOMPARE(*await(store().getVideoQualities(1, 2, 3, 5)).value, QStringList({"720"}));
    QCOMPARE(*await(store().getVideoQualities(1, 2, 9, 4)).value, QStringList({"1080"}));
    QCOMPARE(await(store().getAllDownloadedVideos()).value->size(), 3);
}

void TestDatabaseHelper::badRowsAndRecordsFail_data()
{
    QTest::addColumn<QString>("column"); // set to NULL in a stored row
    QTest::addColumn<QString>("member"); // left out of the record to insert
    for (const char* key : {"title", "video_type", "thumbnail", "video_url"})
        QTest::addRow("no %s", key) << QString::fromLatin1(key) << QString::fromLatin1(key);
    // Without a column name only the insert half of the test runs.
    QTest::newRow("no video id") << QString() << QStringLiteral("video_id");
}

void TestDatabaseHelper::badRowsAndRecordsFail()
{
    QFETCH(QString, column);
    QFETCH(QString, member);

    QJsonObject incomplete = video(4, "720");
    incomplete.remove(member);
    const auto refused = await(store().insertVideoData(incomplete));
    QVERIFY(!refused.ok());
    // The error has to name the missing member, and the refused record must leave no row behind.
    QVERIFY2(refused.error.contains(member), qPrintable(refused.error));
    QVERIFY(await(store().getAllDownloadedVideos()).value->isEmpty());

    if (column.isEmpty())
        return;
    QVERIFY(await(store().insertVideoData(video(4, "720"))).ok());
    // SQL can't bind a column name as a parameter, so it is put into the text; the names come only
    // from the fixed list above.
    QVERIFY(Peek(DatabaseHelper::path()).exec(QStringLiteral("UPDATE videos SET %1 = NULL").arg(column)));
    const auto listed = await(store().getAllDownloadedVideos());
    // One bad row fails the whole listing instead of being skipped, and the error names its
    // column.
    QVERIFY(!listed.ok());
    QVERIFY2(listed.error.contains(column), qPrintable(listed.error));
}

QTEST_GUILESS_MAIN(TestDatabaseHelper)
#include "tst_databasehelper.moc"

// Where a lesson opens, when it counts as watched, and the signed-in user's
// lessons as the rows and the "Continue" strip see them, over a real file.
#include "core/paths.h"
#include "unit/storetesting.h"
#include "video/lessonprogress.h"
#include "video/lessonprogressprovider.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The default length is ten minutes, so 60000 ms of position is a tenth of the lesson.
LessonPosition lesson(qint64 videoId, qint64 positionMs, qint64 durationMs = 600000)
{
    LessonPosition p;
    p.videoId = videoId;
    p.title = QStringLiteral("Lesson %1").arg(videoId);
    p.videoUrl = QStringLiteral("http://files.example/%1.mp4").arg(videoId);
    p.videoType = QStringLiteral("bunny_cdn");
    p.thumbnail = QStringLiteral("http://files.example/%1.jpg").arg(videoId);
    p.positionMs = positionMs;
    p.durationMs = durationMs;
    return p;
}

// The video ids in the model's row order, the front of the strip first.
QList<qint64> strip(const LessonProgressProvider& progress)
{
    QList<qint64> out;
    for (const ContinueLesson& row : progress.continueModel().records())
        out << row.videoId;
    return out;
}

} // namespace

class TestLessonProgress : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensWhereLeft_data();
    void opensWhereLeft();
    void watchedFromNinetyPercent_data();
    void watchedFromNinetyPercent();

    void stripHoldsTheLastFiveOfTheUser();
    void watchedStaysAfterAStartOver();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Each test gets an empty folder of its own, and the root is set before any provider is made.
// Assigning the new folder deletes the one of the test before.
void TestLessonProgress::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    paths::setRoot(m_dir->path());
}

void TestLessonProgress::cleanup()
{
    paths::setRoot({});
}

// The margin is 5000 ms and its edge belongs to it: of 600000 ms, 594999 still resumes and 595000
// starts over.
void TestLessonProgress::opensWhereLeft_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<qint64>("opensAt");
    QTest::newRow("never played") << qint64(0) << qint64(600000) << qint64(0);
    QTest::newRow("in the middle") << qint64(120000) << qint64(600000) << qint64(120000);
    QTest::newRow("just before the last 5 s") << qint64(594999) << qint64(600000) << qint64(594999);
    QTest::newRow("in the last 5 s") << qint64(595000) << qint64(600000) << qint64(0);
    QTest::newRow("at the end") << qint64(600000) << qint64(600000) << qint64(0);
    QTest::newRow("past the end") << qint64(700000) << qint64(600000) << qint64(0);
    // Without a length there is no telling how near the end is, so the lesson starts over.
    QTest::newRow("length unknown") << qint64(5000) << qint64(0) << qint64(0);
    // 4000 less the margin is below zero, so every position in so short a lesson falls within it.
    QTest::newRow("shorter than the margin") << qint64(2000) << qint64(4000) << qint64(0);
}

void TestLessonProgress::opensWhereLeft()
{
    QFETCH(qint64, position);
    QFETCH(qint64, duration);
    QFETCH(qint64, opensAt);
    QCOMPARE(lessonprogress::resumeAt(position, duration), opensAt);
}

// 90 % of 600000 is 540000, and that value already counts. With an unknown length no position
// counts as watched.
void TestLessonProgress::watchedFromNinetyPercent_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<bool>("watched");
    QTest::newRow("below") << qint64(539999) << qint64(600000) << false;
    QTest::newRow("at 90 %") << qint64(540000) << qint64(600000) << true;
    QTest::newRow("at the end") << qint64(600000) << qint64(600000) << true;
    QTest::newRow("length unknown") << qint64(540000) << qint64(0) << false;
}

void TestLessonProgress::watchedFromNinetyPercent()
{
    QFETCH(qint64, position);
    QFETCH(qint64, duration);
    QFETCH(bool, watched);
    QCOMPARE(lessonprogress::countsAsWatched(position, duration), watched);
}

void TestLessonProgress::stripHoldsTheLastFiveOfTheUser()
{
    // The clock reads this variable by reference, so it is declared before the provider and
    // outlives it. Moving it on before each of the user's records gives every one a later time,
    // which settles the order of the strip.
    qint64 now = 1000;
    LessonProgressProvider progress(nullptr);
    progress.setClock([&now] { return now; });
    // Checks the model's signals and indexes at every change from here on, and reports a breach as
    // a failure of this test.
    QAbstractItemModelTester tester(progress.continueLessons(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Nobody signed in: nothing is kept.
    progress.record(lesson(1, 60000));
    QVERIFY(progress.continueModel().records().isEmpty());

    progress.setUser("7");
    // Six lessons for a strip of five, so lesson 1 drops off. They stand at 0.1 to 0.6 of their
    // length, and none reaches the watched mark.
    for (qint64 id : {1, 2, 3, 4, 5, 6}) {
        now += 1000;
        progress.record(lesson(id, 60000 * id));
    }
    now += 1000;
    progress.record(lesson(2, 150000)); // opened again: to the front
    // The strip was 6, 5, 4, 3, 2. Recording lesson 2 again moves its row to the front and adds no
    // second one.
    QCOMPARE(strip(progress), QList<qint64>({2, 6, 5, 4, 3}));
    // 150000 of 600000; the 0.2 recorded in the loop is replaced.
    QCOMPARE(progress.progressOf(2), 0.25);
    QCOMPARE(progress.continueModel().records().first().progress, 0.25);
    // A lesson never recorded reads as not started.
    QCOMPARE(progress.progressOf(99), 0.0);

    // Another user sees none of it, also once the file is read again.
    progress.setUser("8");
    // The switch alone must empty the strip, before anything is read again.
    QVERIFY(progress.continueModel().records().isEmpty());
    QCOMPARE(progress.progressOf(2), 0.0);
    // The file still holds the first user's lessons, so this shows that reading it picks out the
    // current user's.
    QVERIFY(await(progress.reload()).ok());
    QVERIFY(progress.continueModel().records().isEmpty());

    // The first user's lessons come back from the file, in the same order, in
    // a holder that never saw them written.
    LessonProgressProvider later(nullptr);
    later.setUser("7");
    QVERIFY(await(later.reload()).ok());
    QCOMPARE(strip(later), QList<qint64>({2, 6, 5, 4, 3}));
    QCOMPARE(later.progressOf(1), 0.1); // off the strip, still on its row
    const auto found = await(later.find(2));
    // The stored position is the later one, not the 120000 recorded first.
    QCOMPARE(found.value->value().positionMs, 150000);
}

// 550000 of 600000 is about 92 %, so the lesson counts as watched and its progress reads as a full
// 1.0, not 0.92.
void TestLessonProgress::watchedStaysAfterAStartOver()
{
    LessonProgressProvider progress(nullptr);
    progress.setUser("7");
    QSignalSpy changes(&progress, &LessonProgressProvider::progressChanged);
    progress.record(lesson(3, 550000));
    QVERIFY(progress.watchedOf(3));
    QCOMPARE(progress.progressOf(3), 1.0);
    QVERIFY(!changes.isEmpty());

    // Position 0 would not count as watched by itself, so the mark has to be kept apart from the
    // position.
    progress.record(lesson(3, 0));
    QVERIFY(progress.watchedOf(3));
    LessonProgressProvider later(nullptr);
    later.setUser("7");
    QVERIFY(await(later.reload()).ok());
    // The holder is new and knows only the file, so the mark must have been stored and not just
    // remembered.
    QVERIFY(later.watchedOf(3));
    QCOMPARE(later.continueModel().records().first().watched, true);
    // The place itself went back to the start.
    QCOMPARE(await(later.find(3)).value->value().positionMs, 0);
}

QTEST_GUILESS_MAIN(TestLessonProgress)
#include "tst_lessonprogress.moc"

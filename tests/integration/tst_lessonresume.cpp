// A lesson opens where the student left it, on the real media engine: a
// downloaded copy (a file of ours) and a lesson streamed from qor-service (a
// demo lesson), with the "Start over" button clicked on the page.
#include "support/playersession.h"
#include "support/windowdriver.h"
#include "video/coursevideoplayerstate.h"
#include "video/lessonprogressprovider.h"
#include "video/playvideoindexstate.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtTest>

void qml_register_types_Qor();

namespace {

constexpr qint64 kLesson = 1; // the demo's first hosted lesson
constexpr int kClipSeconds = 40;

LessonProgressProvider* progress()
{
    return MyApp::instance()->provider<LessonProgressProvider>();
}

// The stored place; a row with no id when there is none.
LessonPosition stored(qint64 videoId)
{
    return QCoro::waitFor(progress()->find(videoId)).value_or(LessonPosition());
}

} // namespace

class LessonResumeTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(m_session.service.isRunning(), qPrintable(m_session.service.error()));
        QVERIFY(m_session.signIn());
        QQuickStyle::setStyle(QStringLiteral("Material"));
        qml_register_types_Qor();
        MyApp::registerProviders();
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        m_clip = m_session.makeClip(QStringLiteral("lesson.webm"), kClipSeconds);
        QVERIFY(!m_clip.isEmpty());
        QVERIFY(!progress()->user().isEmpty());
    }

    void downloadedLessonResumesAndStartsOver()
    {
        // Left in the middle (a seek there, then a pause, which keeps the place).
        qint64 left = 0;
        {
            auto [window, page] = openStored();
            QVERIFY(page);
            SourceController* source = page->controller()->source();
            QTRY_VERIFY_WITH_TIMEOUT(page->tracker()->resumed(), 10000);
            QCOMPARE(page->tracker()->resumedAt(), 0);
            source->seekTo(30000);
            QTRY_VERIFY_WITH_TIMEOUT(source->value().position >= 30000, 10000);
            source->pause();
            QTRY_VERIFY_WITH_TIMEOUT(!source->value().playing, 5000);
            left = source->value().position;
        }
        // Kept where it was paused (the engine may still move it a frame or so).
        const LessonPosition kept = stored(kLesson);
        QCOMPARE(kept.videoId, kLesson);
        QVERIFY2(qAbs(kept.positionMs - left) < 500, qPrintable(QString::number(kept.positionMs)));
        left = kept.positionMs;
        QCOMPARE(kept.durationMs / 1000, kClipSeconds);
        QCOMPARE(kept.title, QStringLiteral("Lesson one"));
        QCOMPARE(kept.videoType, QStringLiteral("bunny_cdn"));
        QVERIFY(!kept.watched);

        {
            // Played from the start, the file could not be 30 s in within 20 s.
            auto [window, page] = openStored();
            QVERIFY(page);
            SourceController* source = page->controller()->source();
            QTRY_VERIFY_WITH_TIMEOUT(source->value().playing && source->value().position >= left - 500, 20000);
            QCOMPARE(page->tracker()->resumedAt(), left);
            QCOMPARE(progress()->continueModel().records().first().videoId, kLesson);

            // "Start over" from the page's bar.
            QQuickItem* button = itemtree::firstNamed(window->contentItem(), "startOverButton");
            QVERIFY(button && button->isVisible());
            QTest::mouseClick(window.get(), Qt::LeftButton, {},
                              button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
            QTRY_VERIFY_WITH_TIMEOUT(source->value().position < 10000, 10000);
            QVERIFY(stored(kLesson).positionMs < 10000);

            // Left in its last seconds, as good as over: the next opening starts it again.
            source->seekTo(37500);
            QTRY_VERIFY_WITH_TIMEOUT(source->value().position >= 37500, 10000);
            source->pause();
            QTRY_VERIFY_WITH_TIMEOUT(stored(kLesson).positionMs >= 37500, 5000);
            QVERIFY(stored(kLesson).watched); // past 90 %
        }
        {
            auto [window, page] = openStored();
            QVERIFY(page);
            QTRY_VERIFY_WITH_TIMEOUT(page->tracker()->resumed(), 10000);
            QCOMPARE(page->tracker()->resumedAt(), 0);
            QTRY_VERIFY_WITH_TIMEOUT(page->controller()->source()->value().playing, 10000);
            QVERIFY(page->controller()->source()->value().position < 10000);
            QVERIFY(progress()->watchedOf(kLesson));
        }
    }

    void streamedLessonPlayedToTheEndCountsAsWatched()
    {
        const qint64 lesson = 3; // the second hosted lesson, never opened before
        QCOMPARE(stored(lesson).videoId, 0);
        std::unique_ptr<QQuickWindow> window(
            windowdriver::loadWindow(m_engine,
                                     QStringLiteral("CourseVideoPlayer { anchors.fill: parent; videoType: "
                                                    "\"bunny_cdn\"; videoId: %1; lessonTitle: \"Lesson two\" }")
                                         .arg(lesson)));
        QVERIFY(window);
        auto* page = window->findChild<CourseVideoPlayerState*>();
        QTRY_VERIFY_WITH_TIMEOUT(page->controller() && page->controller()->source()->value().playing, 15000);
        SourceController* source = page->controller()->source();
        QTRY_VERIFY_WITH_TIMEOUT(!source->value().playing, 20000); // the demo lesson is a few seconds long
        QTRY_VERIFY_WITH_TIMEOUT(progress()->watchedOf(int(lesson)), 5000);
        window.reset();

        const LessonPosition kept = stored(lesson);
        QVERIFY(kept.watched);
        QCOMPARE(kept.title, QStringLiteral("Lesson two"));
        QCOMPARE(progress()->progressOf(int(lesson)), 1.0);
        QCOMPARE(progress()->continueModel().records().first().videoId, lesson);
        // Watched to its end, it opens from the start.
        QCOMPARE(lessonprogress::resumeAt(kept.positionMs, kept.durationMs), 0);
    }

private:
    struct Opened
    {
        std::unique_ptr<QQuickWindow> window;
        PlayVideoIndexState* page = nullptr;
    };
    Opened openStored()
    {
        Opened opened;
        opened.window.reset(windowdriver::loadWindow(
            m_engine,
            QStringLiteral("PlayVideoIndex { anchors.fill: parent; path: \"%1\"; lesson: ({video_id: %2, "
                           "title: \"Lesson one\", video_type: \"bunny_cdn\", video_url: \"\", "
                           "thumbnail: \"\"}) }")
                .arg(m_clip)
                .arg(kLesson)));
        if (!opened.window)
            return opened;
        auto* page = opened.window->findChild<PlayVideoIndexState*>();
        if (QTest::qWaitFor([page] { return page->controller() && page->tracker(); }, 15000))
            opened.page = page;
        return opened;
    }

    PlayerSession m_session;
    QQmlEngine m_engine;
    QString m_clip;
};

QTEST_MAIN(LessonResumeTest)
#include "tst_lessonresume.moc"

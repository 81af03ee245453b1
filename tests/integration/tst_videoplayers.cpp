// The video sources and the three playing pages' logic against a real
// qor-service and real media through the media engine.
#include "kit/navigator.h"
#include "platform/displayawake.h"
#include "platform/streamlookup.h"
#include "support/playersession.h"
#include "support/screensaver.h"
#include "video/coursevideoplayerstate.h"
#include "video/playvideoindexstate.h"
#include "video/videoplayerwindowsstate.h"
#include "video/videosourceprovider.h"
#include "video/videosources.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
const QString kYoutubeLesson = QStringLiteral("https://www.youtube.com/watch?v=qorDemo0002");
// Most hosted tests load this id, and the service answers it with two qualities, 360 first and 720
// second, which the comparisons by index rely on.
constexpr qint64 kHostedVideo = 1;

// The provider outlives each test, so its list and its selected quality carry over from one test
// to the next. Tests that depend on them therefore load or set a list of their own first.
VideoSourceProvider* sources()
{
    return MyApp::instance()->provider<VideoSourceProvider>();
}

// The token is read at the time of the call, so the session must be signed in before a form is
// built. The order of the two fields matters as well: the request test compares them by index.
Form hostedForm(qint64 id)
{
    return Form{{QStringLiteral("token"), MyApp::instance()->provider<UserProvider>()->token()},
                {QStringLiteral("video_id"), id}};
}
} // namespace

// Qt Test runs the private slots in the order they are declared. It calls initTestCase once before
// the others and uses a slot ending in _data to supply the rows for the test of the same name.
class VideoPlayersTest : public QObject
{
    Q_OBJECT
private slots:
    // A failure here makes Qt Test skip the remaining tests. The service has to run before the
    // sign-in, and the bus address is read from the environment, where main has already set up a
    // private session bus.
    void initTestCase()
    {
        QVERIFY2(m_session.service.isRunning(), qPrintable(m_session.service.error()));
        QVERIFY(m_session.signIn());
        QVERIFY(m_saver.attach(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS")));
    }

    void hostedSourcesFromTheService()
    {
        // The spy is attached before the request starts, otherwise the change at the start would
        // be missed.
        QSignalSpy changed(sources(), &VideoSourceProvider::changed);
        QCoro::waitFor(sources()->getVideoUrl(hostedForm(kHostedVideo)));
        QCOMPARE(changed.count(), 2); // at the start and at the end
        const QList<VideoUrlRes> list = sources()->videoUrls().value();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).quality, QStringLiteral("360"));
        QCOMPARE(list.at(1).quality, QStringLiteral("720"));
        QCOMPARE(sources()->selected(), list.first());
        // The form as it went over the wire.
        const QJsonArray fields = m_session.service.requests("/get-bunny-video").first()["fields"].toArray();
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields[0]["name"].toString(), QStringLiteral("token"));
        QCOMPARE(fields[1]["name"].toString(), QStringLiteral("video_id"));
        QCOMPARE(fields[1]["value"].toString(), QStringLiteral("1"));
    }

    void refusedHostedSourcesEmptyTheListAndShowTheMessage()
    {
        // This first load fills the list and selects a quality, so the empty state checked below
        // can only come from the refusal of id 9999.
        QCoro::waitFor(sources()->getVideoUrl(hostedForm(kHostedVideo)));
        QCoro::waitFor(sources()->getVideoUrl(hostedForm(9999)));
        QVERIFY(!sources()->videoUrls() && !sources()->selected());
        MessageBar* bar = Navigator::instance()->messageBar();
        QVERIFY(bar->showing());
        QCOMPARE(bar->text(), QStringLiteral("Video not found."));
        QCOMPARE(bar->type(), SnackbarType::error);
        // The bar belongs to the shared navigator, so it is dismissed to keep the message out of
        // later tests.
        bar->dismiss();
    }

    void emptySourceListIsStoredButRefused()
    {
        QSignalSpy changed(sources(), &VideoSourceProvider::changed);
        QVERIFY(!sources()->setVideoUrls({}));
        QCOMPARE(changed.count(), 1);
        // An empty list is a value that was stored, while a refused request leaves no value at
        // all. Both end without a selected quality, so code reading the list must tell the two
        // apart.
        QVERIFY(sources()->videoUrls() && sources()->videoUrls()->isEmpty());
        QVERIFY(!sources()->selected());
        QVERIFY(sources()->setVideoUrls({{"https://a.example/1.mp4", "360"}, {"https://a.example/2.mp4", "720"}}));
        QCOMPARE(sources()->selected()->quality, QStringLiteral("360"));
    }

    void streamLookupThroughTheServicesPlayerEndpoint()
    {
        streamlookup::StreamLookup lookup;
        const streamlookup::LookupResult found = QCoro::waitFor(lookup.lookup(kYoutubeLesson));
        QVERIFY2(found.ok, qPrintable(found.error));
        const QList<VideoUrlRes> list = videosources::toVideoUrls(found.streams);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).quality, QStringLiteral("360"));
        QVERIFY(list.at(0).url.startsWith(m_session.service.origin() + "/files/"));

        // A well-formed address with an id the service does not know reaches the endpoint, and the
        // reason comes back in the error text.
        const streamlookup::LookupResult unknown
            = QCoro::waitFor(lookup.lookup(QStringLiteral("https://youtu.be/zzzzzzzzzzz")));
        QVERIFY(!unknown.ok);
        QCOMPARE(unknown.error, QStringLiteral("Video unavailable"));
    }

    void nonYoutubeAddressesFailWithoutAsking()
    {
        // An endpoint that would fail differently if it were asked.
        streamlookup::StreamLookup lookup({QUrl("http://127.0.0.1:9/none"), streamlookup::defaultClients(), 2000});
        const auto result = QCoro::waitFor(lookup.lookup(QStringLiteral("https://vimeo.com/123456789")));
        QCOMPARE(result.error, QStringLiteral("This is not the address of a YouTube video."));
        // This is the counterpart to the lookup above: the same object and endpoint, but a YouTube
        // address, so the endpoint is tried and a different message results. The difference shows
        // that the first address was turned down before any request.
        const auto unreachable = QCoro::waitFor(lookup.lookup(kYoutubeLesson));
        QCOMPARE(unreachable.error, QStringLiteral("The video service could not be reached."));
    }

    void courseVideoPlaysBothKindsOfLesson_data()
    {
        QTest::addColumn<QString>("videoUrl");
        QTest::addColumn<QString>("videoType");
        QTest::addColumn<qint64>("videoId");
        QTest::newRow("YouTube lesson") << kYoutubeLesson << "youtube" << qint64(2);
        // Hosted lessons are fetched by id: their address is no YouTube address.
        QTest::newRow("hosted lesson") << "c0ffee00-0000-4000-8000-000000000001"
                                       << "bunny_cdn" << kHostedVideo;
    }
    void courseVideoPlaysBothKindsOfLesson()
    {
        QFETCH(QString, videoUrl);
        QFETCH(QString, videoType);
        QFETCH(qint64, videoId);
        CourseVideoPlayerState page;
        page.setSourceProvider(sources());
        // Properties are set by name, as a QML page would set them. A misspelt name would not fail
        // here: Qt would add a dynamic property and the page would never see the value.
        page.setProperty("videoUrl", videoUrl);
        page.setProperty("videoType", videoType);
        page.setProperty("videoId", videoId);
        QSignalSpy closed(&page, &CourseVideoPlayerState::closeRequested);
        QVERIFY(QCoro::waitFor(page.resolveAndPlay()));
        QVERIFY(page.controller());
        QCOMPARE(closed.count(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(page.controller()->source()->value().playing, 10000);
        // A position past 300 shows that the media really advances, which the playing flag alone
        // does not prove.
        QTRY_VERIFY_WITH_TIMEOUT(page.controller()->source()->value().position > 300, 10000);
        // The display stays awake while the lesson plays, and no longer once paused.
        QTRY_VERIFY(page.displayAwake()->holding());
        // Exactly one hold also shows that the previous row left none behind, since the screen
        // saver object is shared by all rows.
        QCOMPARE(m_saver.held.size(), 1);
        page.controller()->source()->pause();
        QTRY_VERIFY(m_saver.held.isEmpty());
        QVERIFY(!page.displayAwake()->holding());
    }

    // The type says youtube but the address is not one, so no source is found. The page must then
    // ask to be closed exactly once and create no controller.
    void courseVideoWithoutSourcesCloses()
    {
        CourseVideoPlayerState page;
        page.setSourceProvider(sources());
        page.setProperty("videoUrl", QStringLiteral("https://example.com/lesson.mp4"));
        page.setProperty("videoType", QStringLiteral("youtube"));
        QSignalSpy closed(&page, &CourseVideoPlayerState::closeRequested);
        QVERIFY(!QCoro::waitFor(page.resolveAndPlay()));
        QCOMPARE(closed.count(), 1);
        QVERIFY(!page.controller());
    }

    void qualitySwitchKeepsPositionAndFullScreen()
    {
        VideoPlayerWindowsState page;
        page.setSourceProvider(sources());
        page.setProperty("isYoutube", false);
        page.setProperty("videoId", kHostedVideo);
        QVERIFY(QCoro::waitFor(page.loadAndPlay()));
        QCOMPARE(page.sources().size(), size_t(2));
        for (MediaSourceController* source : page.sources())
            QVERIFY(source->value().initialized); // every quality opened before the first plays
        PlaybackController* first = page.controller();
        QCOMPARE(first->source(), page.sources()[0]);
        QTRY_VERIFY_WITH_TIMEOUT(first->source()->value().position >= 1000, 10000);
        // Pausing freezes the position, so the value read next stays a fixed reference for the
        // comparison after the switch.
        first->source()->pause();
        const qint64 position = first->source()->value().position;
        first->enterFullScreen();
        // The count is taken after loading, so the later comparison proves that switching uses the
        // addresses already fetched.
        const int requests = m_session.requestCount("/get-bunny-video");

        QSignalSpy switched(&page, &VideoPlayerWindowsState::switched);
        // The quality is changed on the provider, not on the page; the page follows and reports
        // the finished switch through its signal.
        sources()->setQuality(sources()->videoUrls()->at(1));
        QTRY_COMPARE_WITH_TIMEOUT(switched.count(), 1, 10000);
        PlaybackController* second = page.controller();
        QVERIFY(second != first);
        QCOMPARE(second->source(), page.sources()[1]);
        QVERIFY(second->fullScreen());
        QVERIFY(!page.sources()[0]->value().initialized); // the one that played is released
        QTRY_VERIFY_WITH_TIMEOUT(second->source()->value().playing, 5000);
        // The new source may be up to 500 away on either side, because it is already playing when
        // it is read. With a stored position of 1040, readings from 541 to 1539 pass.
        QVERIFY2(qAbs(second->source()->value().position - position) < 500,
                 qPrintable(QStringLiteral("%1 vs %2").arg(second->source()->value().position).arg(position)));
        QCOMPARE(m_session.requestCount("/get-bunny-video"), requests);

        // The quality that already plays changes nothing.
        sources()->setQuality(sources()->videoUrls()->at(1));
        // No signal announces that nothing happened, so the event loop runs for a while before the
        // controller is compared. The count of 2 further down confirms it: a needless switch here
        // would have been counted too.
        QTest::qWait(200);
        QCOMPARE(page.controller(), second);
        // Back to the released quality: it is opened again.
        sources()->setQuality(sources()->videoUrls()->at(0));
        QTRY_COMPARE_WITH_TIMEOUT(switched.count(), 2, 10000);
        QCOMPARE(page.controller()->source(), page.sources()[0]);
        QTRY_VERIFY_WITH_TIMEOUT(page.controller()->source()->value().playing, 5000);
    }

    // Both pages share one provider, and the first page still exists while the second loads.
    // Choosing 720 first makes the check meaningful: the hosted page must start from its own first
    // quality, 360, and not from the earlier choice.
    void hostedVideoAfterAYoutubeOneUsesOnlyItsOwnSources()
    {
        VideoPlayerWindowsState youtube;
        youtube.setSourceProvider(sources());
        youtube.setProperty("url", kYoutubeLesson);
        QVERIFY(QCoro::waitFor(youtube.loadAndPlay()));
        sources()->setQuality(sources()->videoUrls()->at(1));
        QCOMPARE(sources()->selected()->quality, QStringLiteral("720"));

        VideoPlayerWindowsState hosted;
        hosted.setSourceProvider(sources());
        hosted.setProperty("isYoutube", false);
        hosted.setProperty("videoId", kHostedVideo);
        QVERIFY(QCoro::waitFor(hosted.loadAndPlay()));
        QCOMPARE(sources()->selected()->quality, QStringLiteral("360"));
    }

    void storedFilePlays()
    {
        const QString clip = m_session.makeClip(QStringLiteral("stored.webm"));
        // An empty path means the clip could not be made, so the test stops before a page is given
        // nothing to open.
        QVERIFY(!clip.isEmpty());
        PlayVideoIndexState page;
        page.setProperty("path", clip);
        QVERIFY(QCoro::waitFor(page.openSource()));
        QTRY_VERIFY_WITH_TIMEOUT(page.controller()->source()->value().playing, 5000);
        QVERIFY(!page.controller()->desktopBuild());
    }

    void unplayableFileKeepsTheProgressCircle()
    {
        QFile file(m_session.root.filePath(QStringLiteral("broken.webm")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is not a video");
        // Closing flushes the text to disk, so the page opens a file that exists and has content
        // but holds no media.
        file.close();
        PlayVideoIndexState page;
        page.setProperty("path", file.fileName());
        QVERIFY(!QCoro::waitFor(page.openSource()));
        QVERIFY(!page.controller());
    }

private:
    // Members are built in this order and destroyed in reverse, so the session outlives the screen
    // saver object.
    PlayerSession m_session;
    ScreenSaver m_saver;
};

// The main function is written by hand because QTEST_MAIN would create the application with no
// place for the bus before it. The locals are destroyed in reverse order, so the test goes first
// and the bus last. The exit code is zero only if no test failed.
int main(int argc, char** argv)
{
    PrivateSessionBus bus; // before anything opens the session bus
    QGuiApplication app(argc, argv);
    VideoPlayersTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_videoplayers.moc"

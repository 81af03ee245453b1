// The main window's place: kept in the settings file as it changes, given
// back at the next start on the screens there are then. In this process with
// a plain window, and with the real program on screens of a given size and scale.
#include "core/paths.h"
#include "core/settings.h"
#include "root/windowmemory.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

namespace {

// Checks that a window's place survives from one run to the next, in two ways. The first two tests
// attach a WindowMemory to a plain QWindow in this process and compare the window with the
// settings. The data-driven test writes settings into a profile of its own, runs the real
// executable on simulated screens and reads back what that left. Both ways go through kept(),
// which reads whichever root paths::setRoot() named last, so the root must be set before settings
// are opened.
QString kept()
{
    auto s = settings::open();
    // A normal window gives "50,60 400x300"; with nothing stored the result is ", x", which
    // matches no expected text.
    return QStringLiteral("%1,%2 %3x%4%5")
        .arg(s->value("window/x").toString(), s->value("window/y").toString(), s->value("window/width").toString(),
             s->value("window/height").toString(),
             s->value("window/maximised").toString() == "true" ? " maximised" : "");
}

} // namespace

class WindowMemoryTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Runs before the other tests, so they find the root already pointing at the temporary
        // directory.
        QVERIFY(m_root.isValid());
        paths::setRoot(m_root.path());
    }

    // Moves and resizes are kept; maximised is kept with the geometry the
    // window had before; full screen and minimised keep what was there.
    void changesAreKept()
    {
        QWindow window;
        WindowMemory* memory = WindowMemory::attach(&window);
        window.show();
        window.setGeometry(50, 60, 400, 300);
        // Geometry changes may arrive through events, so the test polls until the window reports
        // them; saving earlier could keep the old place.
        QTRY_COMPARE(window.geometry(), QRect(50, 60, 400, 300));
        memory->save();
        QCOMPARE(kept(), QStringLiteral("50,60 400x300"));

        window.showMaximized();
        // Waiting for a different geometry makes the next check meaningful: the window no longer
        // measures 400x300, yet that is what must be kept.
        QTRY_VERIFY(window.geometry() != QRect(50, 60, 400, 300));
        memory->save();
        QCOMPARE(kept(), QStringLiteral("50,60 400x300 maximised"));

        window.showFullScreen();
        QTRY_COMPARE(window.windowStates(), Qt::WindowStates(Qt::WindowFullScreen));
        memory->save();
        QCOMPARE(kept(), QStringLiteral("50,60 400x300 maximised"));

        window.showMinimized();
        QTRY_VERIFY(window.windowStates() & Qt::WindowMinimized);
        memory->save();
        QCOMPARE(kept(), QStringLiteral("50,60 400x300 maximised"));

        window.showNormal();
        // All four numbers differ from the earlier ones, so the old entry cannot satisfy the last
        // comparison.
        window.setGeometry(70, 80, 500, 350);
        QTRY_COMPARE(window.geometry(), QRect(70, 80, 500, 350));
        // Left alone, the change is written shortly after, without a call.
        QTRY_COMPARE(kept(), QStringLiteral("70,80 500x350"));
    }

    void nextStartRestores()
    {
        {
            // The inner block ends this handle before attach() reads the values.
            auto s = settings::open();
            s->setValue("window/x", 30);
            s->setValue("window/y", 40);
            s->setValue("window/width", 420);
            s->setValue("window/height", 310);
            s->setValue("window/maximised", true);
        }
        QWindow window;
        WindowMemory::attach(&window);
        // Checked before show(): attach() alone must have set both the geometry and the state.
        QCOMPARE(window.geometry(), QRect(30, 40, 420, 310));
        QCOMPARE(window.windowStates(), Qt::WindowStates(Qt::WindowMaximized));
        window.show();
        QTRY_VERIFY(window.isExposed());
        QTRY_COMPARE(window.windowStates(), Qt::WindowStates(Qt::WindowMaximized));
        QVERIFY(window.width() > 420 && window.height() > 310);

        // A damaged file is a first start, fitted to this screen.
        settings::open()->setValue("window/width", "wide");
        // Only the width is unreadable; the stored maximised flag is not touched here, yet no
        // state is expected, so one bad value discards the whole entry.
        QWindow fresh;
        WindowMemory::attach(&fresh);
        const QRect area = fresh.screen()->availableGeometry();
        // boundedTo() takes the smaller value in each direction: an 800x600 area would give
        // 800x600.
        QCOMPARE(fresh.size(), QSize(1280, 720).boundedTo(area.size()));
        QVERIFY(area.contains(fresh.geometry()));
        QCOMPARE(fresh.windowStates(), Qt::WindowStates(Qt::WindowNoState));
    }

    // The program itself, on screens of a given size and scale factor: where
    // it opened is what it keeps when it ends.
    void program_data()
    {
        QTest::addColumn<QJsonArray>("screens");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("expected");
        // The device pixel ratio stays 1, so scaling comes from QT_SCALE_FACTOR alone.
        const auto screen = [](int x, int y, int w, int h) {
            return QJsonObject{
                {"name", QString("s%1").arg(x)}, {"x", x},  {"y", y}, {"width", w}, {"height", h}, {"logicalDpi", 96},
                {"logicalBaseDpi", 96},          {"dpr", 1}};
        };
        const QJsonArray fullHd{screen(0, 0, 1920, 1080)};
        QTest::newRow("first start") << fullHd << "1"
                                     << ""
                                     << "10,10 1280x720";
        // Scale 2 halves 1366x768 to 683x384; 1280x720 does not fit, so the window fills the
        // screen.
        QTest::newRow("first start at scale 2 on 1366x768") << QJsonArray{screen(0, 0, 1366, 768)} << "2"
                                                            << ""
                                                            << "0,0 683x384";
        QTest::newRow("restored, maximised") << fullHd << "1"
                                             << "300,200 900x600 maximised"
                                             << "300,200 900x600 maximised";
        QTest::newRow("restored at scale 2 on a screen too small for it") << QJsonArray{screen(0, 0, 1366, 768)} << "2"
                                                                          << "300,200 900x600"
                                                                          << "0,0 683x384";
        // The second screen starts at x 1920 and ends at 3200, exactly where a window at 2000 of
        // width 1200 ends, so nothing needs to move.
        QTest::newRow("on the second screen")
            << QJsonArray{screen(0, 0, 1920, 1080), screen(1920, 0, 1280, 1024)} << "1"
            << "2000,100 1200x800"
            << "2000,100 1200x800";
        // x 2000 lies beyond the remaining 1920 pixels, but 1200x800 still fits: the position
        // changes and the size stays.
        QTest::newRow("the second screen is gone") << fullHd << "1"
                                                   << "2000,100 1200x800"
                                                   << "10,10 1200x800";
    }
    void program()
    {
        QFETCH(QJsonArray, screens);
        QFETCH(QString, scale);
        QFETCH(QString, saved);
        QFETCH(QString, expected);
        // A new profile for each row keeps one row's settings out of the next.
        QTemporaryDir profile;
        QFile config(profile.filePath("screens.json"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // Without frames: the window's own geometry is what is placed.
        config.write(QJsonDocument(QJsonObject{{"screens", screens}, {"windowFrameMargins", false}}).toJson());
        config.close();
        // Settings written here must land in the same folder the program receives through
        // --profile.
        paths::setRoot(profile.path());
        if (!saved.isEmpty()) {
            // The fifth group is empty unless the text ends in " maximised", which gives the flag
            // below.
            static const QRegularExpression shape(R"((-?\d+),(-?\d+) (\d+)x(\d+)( maximised)?)");
            const auto m = shape.match(saved);
            QVERIFY(m.hasMatch());
            auto s = settings::open();
            s->setValue("window/x", m.captured(1));
            s->setValue("window/y", m.captured(2));
            s->setValue("window/width", m.captured(3));
            s->setValue("window/height", m.captured(4));
            s->setValue("window/maximised", !m.captured(5).isEmpty());
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
        env.insert("QT_SCALE_FACTOR", scale);
        QProcess qor;
        qor.setProcessEnvironment(env);
        qor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        qor.start(qEnvironmentVariable("QOR_BIN"), {"--profile", profile.path(), "--exit-on-first-frame", "yes"});
        // Also false when the program could not be started, for instance with QOR_BIN unset.
        QVERIFY(qor.waitForFinished(60000));
        QCOMPARE(qor.exitCode(), 0);
        QCOMPARE(kept(), expected);
        // The profile folder is deleted on return, so the root goes back to the shared one.
        paths::setRoot(m_root.path());
    }

private:
    QTemporaryDir m_root;
};

QTEST_MAIN(WindowMemoryTest)
#include "tst_windowmemory.moc"

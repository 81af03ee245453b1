// Where the main window opens, from what was saved and the screens there are.
#include "core/windowplacement.h"

#include <QtTest>

using windowplacement::Placement;
using windowplacement::Saved;
using OptionalSaved = std::optional<Saved>;
// Both types are table columns, and QFETCH needs them known to Qt's meta-type system.
Q_DECLARE_METATYPE(OptionalSaved)
Q_DECLARE_METATYPE(Placement)

namespace QTest {
// QCOMPARE uses this to print both values when they differ, such as "10,10 1280x720 maximised".
// The result must come from qstrdup, because Qt Test releases it with delete[].
template <> char* toString(const Placement& p)
{
    return qstrdup(QStringLiteral("%1,%2 %3x%4%5")
                       .arg(p.geometry.x())
                       .arg(p.geometry.y())
                       .arg(p.geometry.width())
                       .arg(p.geometry.height())
                       .arg(p.maximised ? " maximised" : "")
                       .toUtf8());
}
} // namespace QTest

class WindowPlacementTest : public QObject
{
    Q_OBJECT
private slots:
    void place_data()
    {
        // Rectangles are x, y, width, height, and the first usable screen in the list is the
        // primary one.
        QTest::addColumn<OptionalSaved>("saved");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<Placement>("expected");

        const QRect fullHd(0, 0, 1920, 1080);
        const QRect withPanel(0, 32, 1920, 1048); // a top panel of 32
        const QRect right(1920, 0, 1280, 1024);   // a second monitor to its right
        const OptionalSaved none;

        // The first start.
        QTest::newRow("first start: 10,10 1280x720")
            << none << QList<QRect>{fullHd} << Placement{{10, 10, 1280, 720}, false};
        // The default y of 10 would lie under the panel, so only y moves, to 32; x already fits.
        QTest::newRow("first start below a top panel")
            << none << QList<QRect>{withPanel} << Placement{{10, 32, 1280, 720}, false};
        // The size is cut to the screen first; that leaves no room for the offset of 10, so the
        // corner goes to 0,0.
        QTest::newRow("first start on a small screen is fitted to it")
            << none << QList<QRect>{{0, 0, 1024, 600}} << Placement{{0, 0, 1024, 600}, false};
        QTest::newRow("first start at scale 2 on 1366x768 (683x384 logical)")
            << none << QList<QRect>{{0, 0, 683, 384}} << Placement{{0, 0, 683, 384}, false};
        QTest::newRow("first start with the primary screen off the origin")
            << none << QList<QRect>{{1920, 0, 1920, 1080}, {0, 0, 1920, 1080}}
            << Placement{{10, 10, 1280, 720}, false}; // (10, 10) is on the other screen, whole
        // 10,10 is on no screen, so the offset is counted from the primary's corner instead: -3000
        // + 10 = -2990.
        QTest::newRow("first start where no screen is: the primary's corner")
            << none << QList<QRect>{{-3000, 0, 1920, 1080}} << Placement{{-2990, 10, 1280, 720}, false};
        // With nothing to fit into, the default geometry passes through unchanged.
        QTest::newRow("no screens at all: as given") << none << QList<QRect>{} << Placement{{10, 10, 1280, 720}, false};

        // Later starts.
        QTest::newRow("restored as it was") << OptionalSaved(Saved{{200, 150, 1000, 700}, false})
                                            << QList<QRect>{fullHd} << Placement{{200, 150, 1000, 700}, false};
        // The normal geometry is kept beside the flag, so the window has a size to return to when
        // it is no longer maximised.
        QTest::newRow("restored maximised, with its normal geometry")
            << OptionalSaved(Saved{{200, 150, 1000, 700}, true}) << QList<QRect>{fullHd}
            << Placement{{200, 150, 1000, 700}, true};
        // The right edge, 2000 + 1200 = 3200, falls exactly on the monitor's own edge, 1920 +
        // 1280, and still counts as inside.
        QTest::newRow("on the second monitor")
            << OptionalSaved(Saved{{2000, 100, 1200, 800}, false}) << QList<QRect>{fullHd, right}
            << Placement{{2000, 100, 1200, 800}, false};
        // Of the 1000 pixels of width, 120 lie on the first screen and 880 on the second. The
        // larger share decides, and x moves to 1920 with the size unchanged.
        QTest::newRow("mostly on the second monitor: pulled into it")
            << OptionalSaved(Saved{{1800, 100, 1000, 800}, false}) << QList<QRect>{fullHd, right}
            << Placement{{1920, 100, 1000, 800}, false};
        // The saved rectangle touches no screen any more, so its position is dropped while its
        // size and the maximised flag survive.
        QTest::newRow("second monitor unplugged: back where a first start opens")
            << OptionalSaved(Saved{{2000, 100, 1200, 800}, true}) << QList<QRect>{fullHd}
            << Placement{{10, 10, 1200, 800}, true};
        // The far edges are brought to the screen's: 1920 - 800 = 1120 and 1080 - 600 = 480.
        QTest::newRow("hanging off the bottom right: moved in")
            << OptionalSaved(Saved{{1500, 900, 800, 600}, false}) << QList<QRect>{fullHd}
            << Placement{{1120, 480, 800, 600}, false};
        QTest::newRow("under the panel: moved below it")
            << OptionalSaved(Saved{{100, 0, 800, 600}, false}) << QList<QRect>{withPanel}
            << Placement{{100, 32, 800, 600}, false};
        QTest::newRow("larger than the screen now (a higher scale): fitted")
            << OptionalSaved(Saved{{100, 100, 1800, 1000}, false}) << QList<QRect>{{0, 0, 960, 540}}
            << Placement{{0, 0, 960, 540}, false};
        // The smallest size is 320x240; the position is kept, since the grown window still fits
        // there.
        QTest::newRow("a tiny saved size grows to the smallest window")
            << OptionalSaved(Saved{{100, 100, 1, 1}, false}) << QList<QRect>{fullHd}
            << Placement{{100, 100, 320, 240}, false};
        // The whole saved record is ignored, including its maximised flag: true goes in and false
        // comes out.
        QTest::newRow("an empty saved geometry is a first start")
            << OptionalSaved(Saved{{100, 100, 0, 0}, true}) << QList<QRect>{fullHd}
            << Placement{{10, 10, 1280, 720}, false};
        // The empty rectangle stands first, where the primary would be, and must still be passed
        // over.
        QTest::newRow("screens without area are not screens")
            << OptionalSaved(Saved{{100, 100, 800, 600}, false}) << QList<QRect>{{0, 0, 0, 0}, fullHd}
            << Placement{{100, 100, 800, 600}, false};
    }
    void place()
    {
        QFETCH(OptionalSaved, saved);
        QFETCH(QList<QRect>, screens);
        QFETCH(Placement, expected);
        QCOMPARE(windowplacement::place(saved, screens), expected);
    }
};

// No application object is needed, because the screens are passed in as plain rectangles.
QTEST_APPLESS_MAIN(WindowPlacementTest)
#include "tst_windowplacement.moc"

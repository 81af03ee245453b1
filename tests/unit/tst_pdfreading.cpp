// The reading rules of the native PDF page: the zoom ladder and its bounds, the
// wheel, fitting the width, and how the find field walks and names its hits.
#include "platform/pdfreading.h"

#include <QtTest>

#include <limits>

// The functions under test take plain numbers and strings, so no PDF is opened here. Rows hold
// inputs and expected results, and the method without _data runs once for each row.
class PdfReadingTest : public QObject
{
    Q_OBJECT
private slots:
    void zoomSteps_data()
    {
        QTest::addColumn<qreal>("zoom");
        QTest::addColumn<qreal>("in");
        QTest::addColumn<qreal>("out");
        QTest::newRow("100 %") << 1.0 << 1.1 << 0.9;
        // 1.6 lies between the steps 1.5 and 1.75, and each direction lands on its neighbour on
        // that side.
        QTest::newRow("between steps goes to the nearest step") << 1.6 << 1.75 << 1.5;
        // Looking only for the next larger step would turn 0.998 into 1.0, a change nobody could
        // see. Counting it as 1.0 gives 1.1 and 0.9 instead.
        QTest::newRow("a hair off a step counts as the step") << 0.998 << 1.1 << 0.9;
        QTest::newRow("smallest") << 0.25 << 0.33 << 0.25;
        QTest::newRow("largest") << 4.0 << 4.0 << 3.0;
        // Outside the range both directions lead to the nearer bound: zooming in from 6.0 goes
        // down to 4.0.
        QTest::newRow("below the range") << 0.1 << 0.25 << 0.25;
        QTest::newRow("above the range") << 6.0 << 4.0 << 4.0;
    }
    void zoomSteps()
    {
        QFETCH(qreal, zoom);
        QFETCH(qreal, in);
        QFETCH(qreal, out);
        QCOMPARE(PdfReading::zoomIn(zoom), in);
        QCOMPARE(PdfReading::zoomOut(zoom), out);
    }

    void wheelAndFit_data()
    {
        QTest::addColumn<qreal>("result");
        QTest::addColumn<qreal>("expected");
        // A wheel notch is 120 units in Qt. The factor is 1.2 to the power of angle / 120, so two
        // half notches of sqrt(1.2) add up to one full notch.
        QTest::newRow("a notch up") << PdfReading::wheelZoom(1.0, 120) << 1.2;
        QTest::newRow("a notch down") << PdfReading::wheelZoom(1.2, -120) << 1.0;
        QTest::newRow("half a notch") << PdfReading::wheelZoom(1.0, 60) << std::sqrt(1.2);
        QTest::newRow("no turn") << PdfReading::wheelZoom(1.5, 0) << 1.5;
        // Four notches would give 3.9 * 1.2^4, about 8.09, which is held at 4.0. The row below
        // gives about 0.14 and is held at 0.25.
        QTest::newRow("wheel stops at the top") << PdfReading::wheelZoom(3.9, 480) << 4.0;
        QTest::newRow("wheel stops at the bottom") << PdfReading::wheelZoom(0.3, -480) << 0.25;
        // The zoom is view width over page width: 918 / 612 = 1.5.
        QTest::newRow("fit a letter page to 918 px") << PdfReading::fitWidth(918, 612) << 1.5;
        QTest::newRow("fit a narrow view") << PdfReading::fitWidth(306, 612) << 0.5;
        QTest::newRow("fit stops at the top") << PdfReading::fitWidth(5000, 100) << 4.0;
        QTest::newRow("fit stops at the bottom") << PdfReading::fitWidth(50, 612) << 0.25;
        // A page width of 0 cannot be divided by, and a view width of 0 would end at the lower
        // bound. Both mean that the layout is not known yet, so the answer is 1.0.
        QTest::newRow("no page yet") << PdfReading::fitWidth(918, 0) << 1.0;
        QTest::newRow("no view yet") << PdfReading::fitWidth(0, 612) << 1.0;
        // NaN compares false with both bounds, so an ordinary clamp can let it through; 1.0 is
        // expected in its place.
        QTest::newRow("not a number") << PdfReading::clampZoom(std::numeric_limits<qreal>::quiet_NaN()) << 1.0;
    }
    void wheelAndFit()
    {
        QFETCH(qreal, result);
        QFETCH(qreal, expected);
        // Powers and quotients of 1.2 are not exact in binary, hence the small absolute tolerance.
        QVERIFY2(qAbs(result - expected) < 1e-9, qPrintable(QStringLiteral("%1 != %2").arg(result).arg(expected)));
    }

    void zoomText_data()
    {
        QTest::addColumn<qreal>("zoom");
        QTest::addColumn<QString>("text");
        QTest::newRow("100") << 1.0 << "100%";
        // 149.87 is rounded, not cut to 149. The 9.0 row shows that the bounds apply to the text
        // as well.
        QTest::newRow("rounded") << 1.4987 << "150%";
        QTest::newRow("a third") << 0.33 << "33%";
        QTest::newRow("bounded") << 9.0 << "400%";
    }
    void zoomText()
    {
        QFETCH(qreal, zoom);
        QFETCH(QString, text);
        QCOMPARE(PdfReading::zoomText(zoom), text);
    }

    void hitWalk_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        // Hits count from 0, and -1 means none is shown yet. Stepping back from there gives the
        // last hit, 2, while (-1 - 1 + 3) % 3 would give 1.
        QTest::newRow("first Enter") << -1 << 3 << 0 << 2;
        QTest::newRow("middle") << 1 << 3 << 2 << 0;
        QTest::newRow("last wraps to the first") << 2 << 3 << 0 << 1;
        QTest::newRow("first wraps to the last") << 0 << 3 << 1 << 2;
        QTest::newRow("one hit") << 0 << 1 << 0 << 0;
        // The index can be left over from a longer list. It restarts at either end of the new one:
        // next gives 0 and previous gives 2.
        QTest::newRow("fewer hits than before") << 5 << 3 << 0 << 2;
        // With no hits the result stays -1, so a caller must check it before using it as an index.
        QTest::newRow("no hits") << -1 << 0 << -1 << -1;
    }
    void hitWalk()
    {
        QFETCH(int, current);
        QFETCH(int, count);
        QFETCH(int, next);
        QFETCH(int, previous);
        QCOMPARE(PdfReading::nextHit(current, count), next);
        QCOMPARE(PdfReading::previousHit(current, count), previous);
    }

    void hitText_data()
    {
        QTest::addColumn<QString>("searched");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing typed") << "" << -1 << 0 << "";
        // Blank input counts as nothing typed, so it gives no text instead of "No matches".
        QTest::newRow("only spaces") << "  " << -1 << 0 << "";
        QTest::newRow("no matches") << "zebra" << -1 << 0 << "No matches";
        QTest::newRow("none shown yet") << "zip" << -1 << 4 << "4 matches";
        QTest::newRow("one match") << "zip" << -1 << 1 << "1 match";
        // The text counts from 1, the index from 0.
        QTest::newRow("first") << "zip" << 0 << 4 << "hit 1 of 4";
        QTest::newRow("last") << "zip" << 3 << 4 << "hit 4 of 4";
        // Four hits have the indexes 0 to 3. Index 4 is stale, so the plain count appears instead
        // of "hit 5 of 4".
        QTest::newRow("shown hit gone") << "zip" << 4 << 4 << "4 matches";
    }
    void hitText()
    {
        QFETCH(QString, searched);
        QFETCH(int, current);
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(PdfReading::hitText(searched, current, count), text);
    }

    void readingLine_data()
    {
        QTest::addColumn<qreal>("contentY");
        QTest::addColumn<bool>("atStart");
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<qreal>("line");
        // A view 600 high.
        QTest::newRow("in the middle of the document") << 2000.0 << false << false << 2300.0;
        // The line is normally the middle of the view, 2000 + 300. At either end it moves to one
        // unit inside the edge, 0 + 1 or 5000 + 600 - 1, and the start wins when both flags are
        // set.
        QTest::newRow("at the start: the top edge") << 0.0 << true << false << 1.0;
        QTest::newRow("at the end: the bottom edge") << 5000.0 << false << true << 5599.0;
        QTest::newRow("all of it in view: the top edge") << 0.0 << true << true << 1.0;
    }
    void readingLine()
    {
        QFETCH(qreal, contentY);
        QFETCH(bool, atStart);
        QFETCH(bool, atEnd);
        QFETCH(qreal, line);
        QCOMPARE(PdfReading::readingLine(contentY, 600, atStart, atEnd), line);
    }
};

QTEST_GUILESS_MAIN(PdfReadingTest)
#include "tst_pdfreading.moc"

// The cropper's frame: where a press takes hold, and where drags and wheel
// turns leave the square, which stays square and inside the picture.
#include "doubts/cropframe.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class CropFrameTest : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    // Written once by initTestCase and shared by the tests, which only read it. The file goes away
    // with dir.
    QString wide; // 300 x 200

private slots:
    void initTestCase()
    {
        wide = dir.filePath("wide.png");
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QVERIFY(image.save(wide));
    }

    void startsAsTheLargestCentredSquare()
    {
        CropFrame frame;
        frame.setSource(wide);
        QVERIFY(frame.readable());
        QCOMPARE(frame.pictureSize(), QSize(300, 200));
        // The side is the shorter edge, 200, and the spare width is split evenly: (300 - 200) / 2
        // = 50.
        QCOMPARE(frame.square(), QRect(50, 0, 200, 200));
    }

    void anUnreadablePictureHasNoFrame()
    {
        CropFrame frame;
        // A good picture is loaded first, so the missing one must clear an existing frame and not
        // just leave a new one empty.
        frame.setSource(wide);
        frame.setSource(dir.filePath("missing.png"));
        QVERIFY(!frame.readable());
        QVERIFY(frame.square().isEmpty());
        QCOMPARE(frame.press(10, 10, 12), int(CropFrame::None));
        frame.dragTo(50, 50);
        frame.zoom(3);
        QVERIFY(frame.square().isEmpty());
    }

    // Each case: wheel steps, then a press and a drag (reach 12), then wheel
    // steps again. The first frame is (50, 0, 200, 200); five steps down make
    // it (88, 38, 124, 124).
    void gestures_data()
    {
        QTest::addColumn<qreal>("wheelBefore");
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<QPointF>("drag");
        QTest::addColumn<qreal>("wheelAfter");
        QTest::addColumn<int>("grab");
        QTest::addColumn<QRect>("square");
        using F = CropFrame;
        // The drag is (20, -10). The left edge goes from 50 to 70, but the top is already at 0 and
        // can't rise.
        QTest::newRow("move") << 0.0 << QPointF(150, 100) << QPointF(170, 90) << 0.0 << int(F::Move)
                              << QRect(70, 0, 200, 200);
        QTest::newRow("move held inside")
            << 0.0 << QPointF(150, 100) << QPointF(400, 300) << 0.0 << int(F::Move) << QRect(100, 0, 200, 200);
        QTest::newRow("press outside takes nothing")
            << 0.0 << QPointF(10, 10) << QPointF(100, 100) << 0.0 << int(F::None) << QRect(50, 0, 200, 200);
        // The corner moves by the drag, (50, 20), not to the pointer. That leaves 150 across and
        // 180 down, and the larger becomes the side, measured from the fixed corner (250, 200).
        QTest::newRow("top left shrinks towards the fixed bottom right")
            << 0.0 << QPointF(52, 3) << QPointF(102, 23) << 0.0 << int(F::TopLeft) << QRect(70, 20, 180, 180);
        QTest::newRow("a corner never shrinks below the smallest side")
            << 0.0 << QPointF(250, 200) << QPointF(0, 0) << 0.0 << int(F::BottomRight) << QRect(50, 0, 16, 16);
        // The drag asks for 124 + 88 = 212, but only 200 - 38 = 162 is free below the top edge.
        QTest::newRow("bottom right stops at the picture's edge")
            << -5.0 << QPointF(212, 162) << QPointF(300, 170) << 0.0 << int(F::BottomRight) << QRect(88, 38, 162, 162);
        QTest::newRow("top right grows up and right")
            << -5.0 << QPointF(212, 38) << QPointF(232, 18) << 0.0 << int(F::TopRight) << QRect(88, 18, 144, 144);
        // The wheel stops at the smallest side, 16, giving (142, 92, 16, 16). The drag of (20, 10)
        // then makes the side 16 + 20 = 36.
        QTest::newRow("in a tiny frame the nearest corner wins")
            << -100.0 << QPointF(157, 107) << QPointF(177, 117) << 0.0 << int(F::BottomRight) << QRect(142, 92, 36, 36);
        // The sizes fit a factor of about 1.1 a step: 200 shrinks to 124, and two steps up give
        // 150 around the same centre (150, 100).
        QTest::newRow("wheel up grows about the centre")
            << -5.0 << QPointF(-50, -50) << QPointF(-50, -50) << 2.0 << int(F::None) << QRect(75, 25, 150, 150);
        // The move stops at left edge 176. Growing to the full 200 about that centre would pass
        // the right edge, so the square is pushed back to 100.
        QTest::newRow("wheel up at the edge stays inside")
            << -5.0 << QPointF(150, 100) << QPointF(400, 100) << 10.0 << int(F::Move) << QRect(100, 0, 200, 200);
    }
    void gestures()
    {
        QFETCH(qreal, wheelBefore);
        QFETCH(QPointF, press);
        QFETCH(QPointF, drag);
        QFETCH(qreal, wheelAfter);
        CropFrame frame;
        frame.setSource(wide);
        // Zero steps must leave the frame unchanged, as many rows rely on it.
        frame.zoom(wheelBefore);
        // QTEST compares with the named column, whose type must match; hence the int casts in the
        // rows.
        QTEST(frame.press(press.x(), press.y(), 12), "grab");
        frame.dragTo(drag.x(), drag.y());
        frame.release();
        frame.zoom(wheelAfter);
        QTEST(frame.square(), "square");
        // Whatever happened, the frame is a square inside the picture.
        QCOMPARE(frame.square().width(), frame.square().height());
        QVERIFY(QRect(QPoint(0, 0), frame.pictureSize()).contains(frame.square()));
    }
};

QTEST_GUILESS_MAIN(CropFrameTest)
#include "tst_cropframe.moc"

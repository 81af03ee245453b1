/*
 * Paints an icon without a window and reads the pixels back. The data-driven test scales grid
 * points to image pixels and expects full colour at one and nothing at the other. The last test
 * skips painting and inspects the text that PathIcon::document() builds from an outline.
 */
#include "kit/pathicon.h"

#include <QPainter>
#include <QtTest>

// Icons drawn from an outline: what is filled, what stays clear, and what an
// outline can and cannot put into the document it is drawn from.
class PathIconTest : public QObject
{
    Q_OBJECT

    static QImage draw(const QString& path, const QColor& color, int side)
    {
        PathIcon icon;
        icon.setSize(QSizeF(side, side));
        icon.setPath(path);
        icon.setColor(color);
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels; starting from transparent makes alpha above 0 mean
        // that the icon painted there.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        icon.paint(&painter);
        return image;
    }

private slots:
    void fillsTheOutlineScaledToTheItem_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QPoint>("inside"); // on the 24-unit grid
        QTest::addColumn<QPoint>("outside");
        // The corners are (7, 4.5), (7, 19.5) and (19.5, 12), so (10, 12) is well inside and (20,
        // 4) well outside.
        QTest::newRow("triangle") << QStringLiteral("M7 4.5v15l12.5-7.5z") << QPoint(10, 12) << QPoint(20, 4);
        // Even-odd filling: the bar inside the disc is a hole.
        QTest::newRow("hole") << QStringLiteral("M12 2a10 10 0 1 0 0 20a10 10 0 1 0 0-20zM11 7h2v6h-2z")
                              << QPoint(7, 12) << QPoint(12, 10);
    }

    void fillsTheOutlineScaledToTheItem()
    {
        QFETCH(QString, path);
        QFETCH(QPoint, inside);
        QFETCH(QPoint, outside);
        const int scale = 3;
        const QImage image = draw(path, QColor(0x20, 0x80, 0xE0), 24 * scale);
        // Each grid unit covers 3 x 3 pixels. Grid point (10, 12) becomes (30, 36), and the added
        // (1, 1) picks the middle pixel of that block.
        const QColor in = image.pixelColor(inside * scale + QPoint(1, 1));
        QCOMPARE(in.alpha(), 255);
        QCOMPARE(in.rgb(), QColor(0x20, 0x80, 0xE0).rgb());
        QCOMPARE(image.pixelColor(outside * scale + QPoint(1, 1)).alpha(), 0);
    }

    void emptyOrBrokenOutlineDrawsNothing()
    {
        for (const QString& path : {QString(), QStringLiteral("not an outline")}) {
            const QImage image = draw(path, Qt::white, 24);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    QCOMPARE(image.pixelColor(x, y).alpha(), 0);
        }
    }

    void outlineCannotAddMarkup()
    {
        const QByteArray doc = PathIcon::document(
            QStringLiteral(R"(M0 0h4v4z"/><image href="file:///etc/passwd"/><path d="M1 1)"), Qt::white, 24);
        // The one path element belongs to the document itself. Escaping quotes and brackets would
        // not be enough to pass, since the bare text "/etc/" must be gone too.
        QCOMPARE(doc.count("<path"), 1);
        QVERIFY(!doc.contains("<image"));
        QVERIFY(!doc.contains("/etc/"));
    }
};

QTEST_MAIN(PathIconTest)
#include "tst_pathicon.moc"

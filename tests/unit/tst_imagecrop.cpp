// Cutting the framed square out of a picture: the new file is a JPEG of just
// that square, a request that is not square or not inside is brought in, a
// picture stored on its side is cut as it is seen, and an unreadable source
// leaves no file behind.
#include "doubts/imagecrop.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// 80 x 60, in four coloured quarters split at (40, 30).
QImage quarters()
{
    QImage image(80, 60, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 40, 30, Qt::red);
    painter.fillRect(40, 0, 40, 30, Qt::green);
    painter.fillRect(0, 30, 40, 30, Qt::blue);
    painter.fillRect(40, 30, 40, 30, Qt::yellow);
    return image;
}

// JPEG shifts colours a little, and more so next to an edge between quarters.
bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 48 && qAbs(a.green() - b.green()) < 48 && qAbs(a.blue() - b.blue()) < 48;
}

QByteArray digest(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

using Corners = QList<QColor>; // top left, top right, bottom left, bottom right

} // namespace

class ImageCropTest : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    QString source;

    QString outFolder(const char* name) const { return dir.filePath(QStringLiteral("out-") + name); }

private slots:
    void initTestCase()
    {
        source = dir.filePath("board.png");
        QVERIFY(quarters().save(source));
    }

    void cutsTheFramedSquare_data()
    {
        QTest::addColumn<QRect>("requested");
        QTest::addColumn<QRect>("square");
        QTest::addColumn<Corners>("corners");
        const QColor r = Qt::red, g = Qt::green, b = Qt::blue, y = Qt::yellow;
        QTest::newRow("one quarter") << QRect(5, 0, 30, 30) << QRect(5, 0, 30, 30) << Corners{r, r, r, r};
        QTest::newRow("across all four") << QRect(25, 15, 30, 30) << QRect(25, 15, 30, 30) << Corners{r, g, b, y};
        QTest::newRow("past the right and bottom edges")
            << QRect(70, 50, 30, 30) << QRect(50, 30, 30, 30) << Corners{y, y, y, y};
        QTest::newRow("above and left of the picture")
            << QRect(-20, -10, 20, 20) << QRect(0, 0, 20, 20) << Corners{r, r, r, r};
        QTest::newRow("wider than high") << QRect(45, 0, 35, 20) << QRect(45, 0, 20, 20) << Corners{g, g, g, g};
        QTest::newRow("larger than the picture")
            << QRect(-5, -5, 200, 100) << QRect(0, 0, 60, 60) << Corners{r, g, b, y};
    }
    void cutsTheFramedSquare()
    {
        QFETCH(QRect, requested);
        QFETCH(QRect, square);
        QFETCH(Corners, corners);
        QCOMPARE(imagecrop::squareInside(requested, QSize(80, 60)), square);

        const QByteArray before = digest(source);
        const QString folder = outFolder(QTest::currentDataTag());
        const imagecrop::Result result = imagecrop::crop(source, requested, folder);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QVERIFY(result.error.isEmpty());
        QCOMPARE(QFileInfo(result.path).absolutePath(), QDir(folder).absolutePath());
        QCOMPARE(digest(source), before); // the source is never written to

        QImageReader reader(result.path);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage out = reader.read();
        QCOMPARE(out.size(), square.size());
        const int far = out.width() - 4;
        const QList<QPoint> at{{3, 3}, {far, 3}, {3, far}, {far, far}};
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(near(out.pixelColor(at[i]), corners[i]),
                     qPrintable(QStringLiteral("corner %1 is %2").arg(i).arg(out.pixelColor(at[i]).name())));
        }

        // Cutting the same square again makes another file, never the first one again.
        const imagecrop::Result again = imagecrop::crop(source, requested, folder);
        QVERIFY(again.ok());
        QVERIFY(again.path != result.path);
        QVERIFY(QFile::exists(result.path));
    }

    void failsWithoutLeavingAFile_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all; "board": the good picture
        QTest::addColumn<QRect>("requested");
        QTest::addColumn<QString>("error");
        const QString unreadable = QStringLiteral("The picture could not be read.");
        QTest::newRow("missing") << QByteArray() << QRect(0, 0, 10, 10) << unreadable;
        QTest::newRow("not a picture") << QByteArray("%PDF-1.4\n%%EOF\n") << QRect(0, 0, 10, 10) << unreadable;
        QTest::newRow("cut short") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << QRect(0, 0, 10, 10)
                                   << unreadable;
        QTest::newRow("empty frame") << QByteArray("board") << QRect(10, 10, 0, 0)
                                     << QStringLiteral("Choose a part of the picture to keep.");
    }
    void failsWithoutLeavingAFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QRect, requested);
        QString path = dir.filePath(QStringLiteral("broken-%1.png").arg(QTest::currentDataTag()));
        if (content == "board")
            path = source;
        else if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const QString folder = outFolder(QTest::currentDataTag());
        const imagecrop::Result result = imagecrop::crop(path, requested, folder);
        QVERIFY(!result.ok());
        QVERIFY(result.path.isEmpty());
        QTEST(result.error, "error");
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
    }

    // A camera's JPEG is often stored on its side with an EXIF note to turn it:
    // the frame is drawn over the turned picture, so the cut is made there too.
    void cutsThePictureAsItIsSeen()
    {
        const QString turned = dir.filePath("turned.jpg");
        QImageWriter writer(turned, "jpeg");
        if (!writer.supportsOption(QImageIOHandler::ImageTransformation))
            QSKIP("this Qt writes no EXIF orientation");
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
        QVERIFY(writer.write(quarters()));

        // Turned a quarter clockwise: 60 wide, 80 high, blue top left, red top right.
        QCOMPARE(imagecrop::pictureSize(turned), QSize(60, 80));
        const imagecrop::Result result = imagecrop::crop(turned, QRect(0, 0, 60, 60), outFolder("turned"));
        QVERIFY2(result.ok(), qPrintable(result.error));
        const QImage out(result.path);
        QCOMPARE(out.size(), QSize(60, 60));
        QVERIFY(near(out.pixelColor(8, 8), Qt::blue));
        QVERIFY(near(out.pixelColor(51, 8), Qt::red));
        QVERIFY(near(out.pixelColor(8, 51), Qt::yellow));
    }
};

QTEST_GUILESS_MAIN(ImageCropTest)
#include "tst_imagecrop.moc"

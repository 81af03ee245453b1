// The layout check of the walk tests, on small screens that each hold one
// planted fault (and on ones laid out right, which it must leave alone): a
// check that found nothing anywhere would pass every walk.
#include "support/layoutcheck.h"
#include "support/windowdriver.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

// Each row is a piece of QML set into a white page of 400 x 300, with the one finding it must give
// or none. The rows without a finding matter as much, since they pin what the check has to let
// through.
class LayoutCheckTest : public QObject
{
    Q_OBJECT

private slots:
    // The snippets become children of the page, so their x and y are page coordinates. An item
    // needs an objectName only where a finding has to name it.
    void findsWhatIsPlanted_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<QString>("finding"); // the kind expected; empty: none
        QTest::addColumn<QString>("names");   // the item the finding names

        // Texts.
        QTest::newRow("a text that fits") << "Text { text: 'Medical Entrance' }"
                                          << ""
                                          << "";
        QTest::newRow("a text wider than its box")
            << "Text { objectName: 'title'; width: 50; text: 'Medical Entrance' }"
            << "text cut"
            << "title";
        // Same width and text as the row before. Only the elide differs, and it makes the
        // shortening intended.
        QTest::newRow("elided on purpose") << "Text { width: 50; elide: Text.ElideRight; text: 'Medical Entrance' }"
                                           << ""
                                           << "";
        QTest::newRow("wrapped on purpose")
            << "Text { width: 80; wrapMode: Text.Wrap; text: 'Medical Entrance Physics Chemistry' }"
            << ""
            << "";
        // WordWrap breaks between words only, so a single word wider than 40 px still runs out of
        // its box although wrapping is on.
        QTest::newRow("a word longer than a wrapped line")
            << "Text { objectName: 'word'; width: 40; wrapMode: Text.WordWrap; text: 'Electromagnetism' }"
            << "text cut"
            << "word";
        // The width leaves ample room, so that only the height, 8 px for a 20 px font, can be
        // reported.
        QTest::newRow("a text taller than its box")
            << "Text { objectName: 'tall'; width: 200; height: 8; font.pixelSize: 20; text: 'Neg Marking: 0.25' }"
            << "text too tall"
            << "tall";
        QTest::newRow("a hidden text is not seen") << "Text { visible: false; width: 50; text: 'Medical Entrance' }"
                                                   << ""
                                                   << "";
        // The text starts at y 40 in a clipping item 20 high, so none of it shows. Its width of 10
        // would be a finding if it did.
        QTest::newRow("a text clipped out of sight") << "Item { width: 100; height: 20; clip: true\n"
                                                        "  Text { y: 40; width: 10; text: 'Medical Entrance' } }"
                                                     << ""
                                                     << "";

        // Contrast, on the page's white.
        QTest::newRow("black on white") << "Text { color: 'black'; text: 'Physics' }"
                                        << ""
                                        << "";
        // The text has to be measured against the rectangle right behind it: white on #F3F3F3 is
        // about 1.1:1.
        QTest::newRow("light grey dots on the page's grey")
            << "Rectangle { width: 200; height: 40; color: '#F3F3F3'\n"
               "  Text { objectName: 'faint'; color: '#FFFFFF'; text: 'Physics' } }"
            << "low contrast"
            << "faint";
        // Black alone would be 21:1 on white. At opacity 0.3 it blends to about #B3B3B3, near
        // 2.1:1, so the opacity must enter into the colour that is measured.
        QTest::newRow("half transparent text")
            << "Text { objectName: 'ghost'; color: 'black'; opacity: 0.3; text: 'Physics' }"
            << "low contrast"
            << "ghost";
        // #767676 on white is 4.54:1, #949494 is 3.03:1.
        QTest::newRow("grey that is just readable") << "Text { color: '#767676'; text: 'Physics' }"
                                                    << ""
                                                    << "";
        // This grey is a finding at 13 px in normal weight, and the next row passes with the same
        // colour at bold 14 px: the ratio asked for depends on size and weight.
        QTest::newRow("small text in a lighter grey")
            << "Text { objectName: 'small'; color: '#949494'; font.pixelSize: 13; text: 'Physics' }"
            << "low contrast"
            << "small";
        QTest::newRow("bold 14 px text in that grey")
            << "Text { color: '#949494'; font.pixelSize: 14; font.bold: true; text: 'Physics' }"
            << ""
            << "";
        // #979797 on white is about 2.9:1, less than the grey that fails as small text above, and
        // still no finding is expected for this placeholder.
        QTest::newRow("the design's own hint grey on white")
            << "TextField { width: 200; placeholderText: 'Comment'; placeholderTextColor: '#979797'\n"
               "  background: Rectangle { color: 'white' } }"
            << ""
            << "";
        // Seen against the page behind the image, white text would be 1:1. No finding shows that
        // the check stops at the image and does not look through it.
        QTest::newRow("a text over a picture is not judged")
            << "Image { width: 200; height: 40; source: 'qrc:/nothing.png'\n"
               "  Text { color: '#FFFFFF'; text: 'Physics' } }"
            << ""
            << "";

        // Controls and their page.
        QTest::newRow("a button inside its page") << "Button { x: 10; y: 10; width: 100; text: 'start' }"
                                                  << ""
                                                  << "";
        // The button spans 300 to 812, and the page ends at 400.
        QTest::newRow("a button sticking out of its page")
            << "Button { objectName: 'start'; x: 300; width: 512; text: 'start' }"
            << "control outside"
            << "start";
        // The row at index 2 spans 80 to 120 and so passes the list's lower edge at 100. Scrolling
        // brings it into view, so it is not outside.
        QTest::newRow("a button in a list that scrolls down")
            << "ListView { width: 400; height: 100; model: 10\n"
               "  delegate: Button { width: 400; height: 40; text: 'row ' + index } }"
            << ""
            << "";
        // The row is 112 px too wide for a list that scrolls only downwards, so no scrolling can
        // show the rest.
        QTest::newRow("a button wider than the list that holds it")
            << "ListView { width: 400; height: 100; model: 1\n"
               "  delegate: Button { objectName: 'wideRow'; width: 512; height: 40; text: 'row' } }"
            << "control outside"
            << "wideRow";

        // Tap targets.
        QTest::newRow("two buttons side by side") << "Button { width: 100; text: 'one' }\n"
                                                     "Button { x: 110; width: 100; text: 'two' }"
                                                  << ""
                                                  << "";
        // The first button spans 0 to 100 and the second 60 to 160, so a 40 px strip belongs to
        // both.
        QTest::newRow("two buttons that overlap") << "Button { objectName: 'one'; width: 100; text: 'one' }\n"
                                                     "Button { objectName: 'two'; x: 60; width: 100; text: 'two' }"
                                                  << "tap targets overlap"
                                                  << "one";
        // The button is declared after the area and so lies on top of it. This kind of stacking is
        // intended and must not count as an overlap.
        QTest::newRow("a button on a card that opens on a tap")
            << "MouseArea { width: 300; height: 100 }\n"
               "Button { x: 10; y: 10; width: 100; text: 'download' }"
            << ""
            << "";
        // The attached bar lies inside the list, over the right end of rows that fill its width.
        // The list is one row high and clips, so just one row is in sight and there is just one
        // finding.
        QTest::newRow("a scroll bar over the rows' right edge")
            << "ListView { width: 300; height: 40; clip: true; model: 3\n"
               "  ScrollBar.vertical: ScrollBar {}\n"
               "  delegate: Button { objectName: 'row'; width: 300; height: 40; text: 'row ' + index } }"
            << "tap targets overlap"
            << "row";
        // The bar is moved to the list's parent and starts at x 300, where the rows end. They
        // share an edge but no area.
        QTest::newRow("a scroll bar beside the rows")
            << "ListView { id: list; width: 300; height: 40; clip: true; model: 3\n"
               "  ScrollBar.vertical: ScrollBar { parent: list.parent; x: list.width; height: list.height }\n"
               "  delegate: Button { width: 300; height: 40; text: 'row ' + index } }"
            << ""
            << "";
        // The two would overlap from 50 to 100, but a disabled area takes no taps.
        QTest::newRow("a disabled area under a button") << "MouseArea { enabled: false; width: 100; height: 100 }\n"
                                                           "Button { x: 50; width: 100; text: 'two' }"
                                                        << ""
                                                        << "";
    }
    void findsWhatIsPlanted()
    {
        QFETCH(QString, qml);
        QFETCH(QString, finding);
        QFETCH(QString, names);
        QQmlEngine engine;
        // The window is declared after the engine and so is destroyed before it, as QML objects
        // must not outlive their engine.
        std::unique_ptr<QQuickWindow> window(windowdriver::loadWindow(
            engine, "Rectangle { objectName: 'page'; width: 400; height: 300; color: 'white'\n" + qml + "\n}"));
        // A snippet that gives no window fails here and can't pass as a screen without findings.
        QVERIFY(window);
        QQuickItem* page = itemtree::firstNamed(window->contentItem(), "page");
        QVERIFY(page);
        const QStringList found = layoutcheck::check(page);
        if (finding.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
        } else {
            // Exactly one: a planted fault must not be reported twice or set off another kind of
            // finding. It also makes found[0] valid below.
            QVERIFY2(found.size() == 1, qPrintable(found.join('\n')));
            QVERIFY2(found[0].startsWith(finding + ":"), qPrintable(found[0]));
            // The closing bracket pins the end of the item's path, so a finding on some inner part
            // of a control does not pass. Unnamed items are left out of the path: a row inside a
            // list is still "page/wideRow".
            QVERIFY2(found[0].contains("page/" + names + "]"), qPrintable(found[0]));
        }
    }
};

// Written out because the windows need a QGuiApplication, which must exist before the first one
// and outlive the last. The value returned is 0 only if no test failed.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    LayoutCheckTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_layoutcheck.moc"

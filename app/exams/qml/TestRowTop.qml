pragma ComponentBehavior: Bound
import QtQuick
import Qor

// The top of a test row: course, test name, start and end. Lines without a
// text take no room.
Column {
    id: rowTop
    required property TestRowCard card
    width: card.width - 20
    spacing: 4

    // The lines take the default font and their own width, as the rows have
    // always been drawn.
    component Line: Text {
        wrapMode: Text.Wrap
        visible: text.length > 0
        color: AppTheme.black
    }
    Line { text: rowTop.card.courseName; font.bold: true; font.pixelSize: 18 * rowTop.card.textScale }
    Line {
        objectName: "examName"
        text: rowTop.card.examName
        font.bold: rowTop.card.examNameBold
        font.weight: rowTop.card.examNameBold ? Font.Bold : Font.Medium
        // A scaled size is cut to whole pixels, as the narrow rows have always been drawn.
        font.pixelSize: Math.floor((rowTop.card.examNameBold ? 18 : 16) * rowTop.card.textScale)
    }
    Line { text: rowTop.card.examDateLine }
    Line { text: rowTop.card.startLine }
    Line { text: rowTop.card.endLine }
}

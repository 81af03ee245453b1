import QtQuick
import Qor

// The top of a test row: course, test name, start and end. Lines without a
// text take no room.
Column {
    id: top
    required property var row
    property real textScale: 1
    property bool nameBold: row.examNameBold
    width: parent ? parent.width : implicitWidth
    spacing: 4

    component Line: Text {
        width: top.width
        wrapMode: Text.Wrap
        visible: text.length > 0
        color: AppTheme.black
        font.pixelSize: 14 * top.textScale
    }
    Line { text: top.row.courseName; font.bold: true; font.pixelSize: 18 * top.textScale }
    Line {
        objectName: "examName"
        text: top.row.examName
        font.bold: top.nameBold
        font.weight: top.nameBold ? Font.Bold : Font.Medium
        font.pixelSize: (top.nameBold ? 18 : 16) * top.textScale
    }
    Line { text: top.row.examDateLine }
    Line { text: top.row.startLine }
    Line { text: top.row.endLine }
}

import QtQuick
import Qor

// A small dot, a count and its label, both bold.
Row {
    id: line
    property string value
    property string label
    property color dot: AppTheme.brandGreen
    property real unit: 1
    spacing: 12 * unit

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 10 * line.unit
        height: width
        radius: width / 2
        color: line.dot
    }
    Text {
        objectName: "countValue_" + line.label
        width: 40 * line.unit
        text: line.value
        font.pixelSize: 18 * line.unit
        font.bold: true
        color: AppTheme.black
    }
    Text {
        text: line.label
        font.pixelSize: 18 * line.unit
        font.bold: true
        color: AppTheme.black
    }
}

import QtQuick
import Qor

// A tinted box with a value over its label.
Rectangle {
    id: box
    property string value
    property string label
    property real unit: 1
    radius: 6
    implicitHeight: boxColumn.implicitHeight + 20 * unit

    Column {
        id: boxColumn
        anchors.centerIn: parent
        spacing: 4 * box.unit
        Text {
            objectName: "boxValue_" + box.label
            anchors.horizontalCenter: parent.horizontalCenter
            text: box.value
            font.pixelSize: 16 * box.unit
            font.bold: true
            color: AppTheme.black
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: box.label
            font.pixelSize: 13 * box.unit
            color: "#555555"
        }
    }
}

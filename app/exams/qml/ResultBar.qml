import QtQuick
import Qor

// A grey bar with its label at the left and its value at the right.
Rectangle {
    id: bar
    property string label
    property string value
    property real unit: 1
    color: "#EEEEEE"
    radius: 6
    implicitHeight: 40 * unit

    Text {
        anchors.left: parent.left
        anchors.leftMargin: 12 * bar.unit
        anchors.verticalCenter: parent.verticalCenter
        text: bar.label
        font.pixelSize: 14 * bar.unit
        color: AppTheme.black
    }
    Text {
        objectName: "barValue_" + bar.label
        anchors.right: parent.right
        anchors.rightMargin: 12 * bar.unit
        anchors.verticalCenter: parent.verticalCenter
        text: bar.value
        font.pixelSize: 14 * bar.unit
        font.bold: true
        color: AppTheme.black
    }
}

import QtQuick
import Qor

// One figure of the test information: an icon over a value over a label.
Column {
    id: figure
    property string icon
    property string value
    property string label
    property real unit: 1
    spacing: 4 * unit

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 36 * figure.unit
        height: width
        radius: width / 2
        color: "#E8F5E9"
        Image {
            anchors.centerIn: parent
            width: 20 * figure.unit
            height: width
            sourceSize.width: Math.round(width)
            sourceSize.height: Math.round(height)
            source: "qrc:/Qor/assets/images/" + figure.icon
        }
    }
    Text {
        objectName: "figureValue_" + figure.label
        anchors.horizontalCenter: parent.horizontalCenter
        text: figure.value
        font.pixelSize: 16 * figure.unit
        font.bold: true
        color: AppTheme.black
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: figure.label
        font.pixelSize: 13 * figure.unit
        color: AppTheme.hint
    }
}

import QtQuick
import Qor

// The drawing of the seek bar: a rounded bar, the played part from the left
// and a round handle with a light shadow at its end.
Item {
    id: bar
    property real value // 0 to 1
    property color playedColor: AppTheme.brandGreen
    property color handleColor: AppTheme.brandGreen
    property color backgroundColor: Qt.rgba(1, 1, 1, 0.3)
    property real barHeight: 10
    property real handleRadius: 6

    implicitHeight: Math.max(barHeight, 2 * handleRadius) + 4
    readonly property real playedWidth: Math.min(Math.max(value, 0), 1) * width

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: bar.barHeight
        radius: 4
        color: bar.backgroundColor
    }
    Rectangle {
        objectName: "playedPart"
        anchors.verticalCenter: parent.verticalCenter
        width: bar.playedWidth
        height: bar.barHeight
        radius: 4
        color: bar.playedColor
    }
    Rectangle { // shadow
        x: bar.playedWidth - bar.handleRadius - 1
        y: (bar.height - height) / 2 + 1
        width: 2 * bar.handleRadius + 2
        height: width
        radius: width / 2
        color: Qt.rgba(0, 0, 0, 0.25)
    }
    Rectangle {
        x: bar.playedWidth - bar.handleRadius
        anchors.verticalCenter: parent.verticalCenter
        width: 2 * bar.handleRadius
        height: width
        radius: bar.handleRadius
        color: bar.handleColor
    }
}

import QtQuick
import QtQuick.Controls

// A round, flat button showing one of the player's icons.
AbstractButton {
    id: button
    property string iconName
    property real iconSize: 24
    property color iconColor: "white"
    property string label

    padding: 8
    hoverEnabled: true
    implicitWidth: iconSize + 2 * padding
    implicitHeight: iconSize + 2 * padding
    background: Rectangle {
        radius: width / 2
        color: button.pressed ? Qt.rgba(1, 1, 1, 0.24) : button.hovered ? Qt.rgba(1, 1, 1, 0.12) : "transparent"
    }
    contentItem: PlayerIcon {
        name: button.iconName
        size: button.iconSize
        color: button.iconColor
        label: button.label
    }
}

import QtQuick
import Qor
import "PlayerIconPaths.js" as Icons

// One of the player's icons, drawn from its outline. `label` writes a small
// number inside (the skip buttons' "10").
Item {
    id: icon
    property string name
    property color color: "white"
    property real size: 24
    property string label

    implicitWidth: size
    implicitHeight: size

    PathIcon {
        anchors.fill: parent
        path: Icons.paths[icon.name] || ""
        color: icon.color
    }
    Text {
        visible: icon.label.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        y: icon.size * 0.5
        text: icon.label
        color: icon.color
        font.pixelSize: icon.size * 0.27
        font.bold: true
    }
}

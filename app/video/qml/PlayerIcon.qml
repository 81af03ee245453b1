import QtQuick
import QtQuick.Shapes
import "PlayerIconPaths.js" as Icons

// One of the player's icons, drawn as a shape so that it needs no image format
// plug-in. `label` writes a small number inside (the skip buttons' "10").
Item {
    id: icon
    property string name
    property color color: "white"
    property real size: 24
    property string label

    implicitWidth: size
    implicitHeight: size

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            scale: Qt.size(icon.size / 24, icon.size / 24)
            fillColor: icon.color
            strokeColor: "transparent"
            fillRule: ShapePath.OddEvenFill
            PathSvg { path: Icons.paths[icon.name] || "" }
        }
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

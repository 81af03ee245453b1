import QtQuick
import Qor

// An attachment tile: an icon in a grey circle above its label. A tap says
// which attachment the tile adds ("photo", "audio" or "pdf").
Item {
    id: tile
    required property string kind
    required property string icon
    required property string label
    property real unit: 1
    signal tapped()
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        spacing: 6

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56 * tile.unit
            height: width
            radius: width / 2
            color: "#E0E0E0"
            Image {
                anchors.centerIn: parent
                width: 28 * tile.unit
                height: width
                sourceSize.width: Math.round(width)
                sourceSize.height: Math.round(height)
                source: "qrc:/Qor/assets/images/" + tile.icon
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: tile.label
            font.pixelSize: 14 * tile.unit
            color: AppTheme.black
        }
    }
    TapArea { label: tile.label; onTapped: tile.tapped() }
}

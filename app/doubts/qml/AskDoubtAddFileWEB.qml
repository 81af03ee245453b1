import QtQuick
import Qor

// An attachment tile: an icon in a grey circle above its label.
Column {
    id: tile
    property real unit: 1
    property string icon
    property string label
    signal tapped()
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
            sourceSize: Qt.size(width, height)
            source: "qrc:/Qor/assets/images/" + tile.icon
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: tile.label
        font.pixelSize: 14 * tile.unit
        color: AppTheme.black
    }
    TapHandler { onTapped: tile.tapped() }
}

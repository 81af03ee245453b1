import QtQuick
import Qor

// A drawer entry: icon and the label in capitals.
Item {
    id: entry
    objectName: "drawerItem"
    signal tapped()
    property string label
    property url icon
    width: parent ? parent.width : 300
    implicitHeight: 24 + 16 + 8

    Row {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Image { source: entry.icon; width: 24; height: 24; sourceSize.width: 24; opacity: 0.75 }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: entry.label.toUpperCase()
            font.pixelSize: 15
            font.weight: Font.Medium
        }
    }
    TapArea { label: entry.label; onTapped: entry.tapped() }
}

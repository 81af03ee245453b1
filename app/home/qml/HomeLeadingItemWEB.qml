import QtQuick
import Qor

// An entry of the left menu: icon and label.
Item {
    id: entry
    signal tapped()
    property string label
    property url icon
    property bool selected: false
    implicitHeight: 37 + 20

    Rectangle { anchors.fill: parent; color: entry.selected ? "#142A6900" : "transparent" }
    Row {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Image { source: entry.icon; width: 37; height: 37; sourceSize.width: 37 }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: entry.label
            font.pixelSize: 20
            font.weight: Font.Medium
            color: entry.selected ? AppTheme.brandGreen : AppTheme.black
        }
    }
    TapArea {
        label: entry.label
        Accessible.selected: entry.selected
        onTapped: entry.tapped()
    }
}

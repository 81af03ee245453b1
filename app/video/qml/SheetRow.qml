import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qor

// A dense row of a player sheet: an icon (or a 20-pixel blank) and a text.
ItemDelegate {
    id: row
    property string iconName
    property color iconColor: AppTheme.black
    property real iconSize: 20

    width: parent ? parent.width : implicitWidth
    height: 44
    leftPadding: 20
    contentItem: Row {
        spacing: 16
        Item {
            width: row.iconSize
            height: row.iconSize
            anchors.verticalCenter: parent.verticalCenter
            PlayerIcon {
                visible: row.iconName.length > 0
                name: row.iconName
                size: row.iconSize
                color: row.iconColor
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: row.text
            font.pixelSize: 15
            color: AppTheme.black
        }
    }
}

import QtQuick
import QtQuick.Controls.impl
import Qor

// A shortcut of the home content: a green icon over its label.
ThemeCard {
    id: card
    objectName: "shortcutCard"
    property string label
    mainText: label
    property url icon
    elevation: 4
    cornerRadius: 10
    plain: true
    width: Math.min(ScreenUtil.windowWidth * 0.22, 270)
    implicitHeight: 25 + 25 + 5 + 20 + 50

    Column {
        anchors.centerIn: parent
        spacing: 5
        IconImage {
            anchors.horizontalCenter: parent.horizontalCenter
            source: card.icon
            color: AppTheme.brandGreen
            width: 25
            height: 25
            sourceSize.width: 25
            sourceSize.height: 25
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: card.label
            font.bold: true
            font.pixelSize: 16
        }
    }
}

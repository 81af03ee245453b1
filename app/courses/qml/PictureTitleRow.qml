import QtQuick
import QtQuick.Window
import Qor

// A subject or a topic in a list: its picture and its title in bold (the
// list's roles).
ThemeCard {
    id: card
    required property string image
    required property string title
    mainText: title
    property real pictureSize: Math.min(Window.width * 0.2, 200)

    implicitHeight: pictureSize + 20 + 5

    Row {
        x: 10
        y: 10
        width: card.width - 20
        spacing: 10
        Rectangle {
            width: card.pictureSize
            height: card.pictureSize
            radius: 6
            clip: true
            color: "transparent"
            NetworkPictureView {
                anchors.fill: parent
                address: card.image
            }
        }
        Text {
            objectName: "rowTitle"
            width: parent.width - card.pictureSize - 10
            anchors.verticalCenter: parent.verticalCenter
            text: card.title
            font.bold: true
            font.pixelSize: AppTheme.mediumSize
            wrapMode: Text.Wrap
        }
    }
}

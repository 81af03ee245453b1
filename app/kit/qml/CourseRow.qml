import QtQuick
import QtQuick.Window
import Qor

// A course in a list (the library's, a dashboard category's): picture and
// title, then the validity and the days left when the course has them. What a
// tap opens is the list's (`tapAction`).
ThemeCard {
    id: card
    required property int index
    required property string title
    required property string image
    required property string validityText
    required property string remainingText
    mainText: title
    // Wide rows use a fixed 100-pixel picture; narrow ones the picture's own square.
    property real pictureSize: Math.min(Window.width * 0.2, 200)

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: body.implicitHeight + 20 + 5

    Column {
        id: body
        x: 10
        y: 10
        width: card.width - 20
        spacing: 8
        Row {
            width: parent.width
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
                objectName: "courseTitle"
                width: parent.width - card.pictureSize - 10
                anchors.verticalCenter: parent.verticalCenter
                text: card.title
                font.bold: true
                font.pixelSize: AppTheme.mediumSize
                wrapMode: Text.Wrap
            }
        }
        Item {
            width: parent.width
            height: Math.max(validity.implicitHeight, remaining.implicitHeight)
            visible: card.validityText.length > 0 || card.remainingText.length > 0
            Text {
                id: validity
                objectName: "validity"
                visible: card.validityText.length > 0
                text: card.validityText
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.regularSize
            }
            Text {
                id: remaining
                objectName: "remaining"
                anchors.right: parent.right
                visible: card.remainingText.length > 0
                text: card.remainingText
                color: AppTheme.errorRed
                font.pixelSize: AppTheme.regularSize
            }
        }
    }
}

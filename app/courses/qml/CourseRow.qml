import QtQuick
import QtQuick.Window
import Qor

// A course in a list: picture and title, then the validity and the days left
// when the course has them. Tapping it opens the course's subjects.
ThemeCard {
    id: card
    required property int index
    required property string title
    required property string image
    required property var courseValidity
    required property var remaningDays
    // Wide rows use a fixed 100-pixel picture; narrow ones the picture's own square.
    property real pictureSize: Math.min(Window.width * 0.2, 200)
    readonly property bool hasValidity: courseValidity !== undefined && courseValidity !== null
    readonly property bool hasRemaining: remaningDays !== undefined && remaningDays !== null

    implicitHeight: body.implicitHeight + 20 + 5
    tapAction: function () {
        Navigator.push("ScreenTypeMySubject", { course: card.ListView.view.model.get(card.index) })
    }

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
            visible: card.hasValidity || card.hasRemaining
            Text {
                id: validity
                objectName: "validity"
                visible: card.hasValidity
                text: "Validity - " + card.courseValidity + " Days"
                color: "#97999E"
                font.pixelSize: AppTheme.regularSize
            }
            Text {
                id: remaining
                objectName: "remaining"
                anchors.right: parent.right
                visible: card.hasRemaining
                text: "Remaining Days - " + card.remaningDays + " "
                color: AppTheme.errorRed
                font.pixelSize: AppTheme.regularSize
            }
        }
    }
}

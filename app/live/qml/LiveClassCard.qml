import QtQuick
import Qor

// A live class: its picture (or a video camera when it has none), its title in
// bold, its start and end. What a tap opens is the layout's.
ThemeCard {
    id: card
    required property int index
    required property string title
    required property string startTime
    required property string endTime
    required property string thumbnail
    required property bool hasThumbnail
    required property int classType
    // Called with the class (every role by name) unless the class is upcoming.
    property var open: null

    objectName: "liveClass:" + title
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: Math.max(100, text.implicitHeight) + 20 + 5
    tapAction: classType === ClassType.Upcoming || !open ? null
                                                          : () => card.open(card.ListView.view.model.get(card.index))

    Item {
        id: picture
        x: 10
        y: 10
        width: 100
        height: 100
        Rectangle {
            anchors.fill: parent
            visible: card.hasThumbnail
            radius: 6
            clip: true
            color: "transparent"
            ThemeImageView {
                objectName: "classPicture"
                anchors.fill: parent
                address: card.hasThumbnail ? card.thumbnail : ""
                fillMode: Image.PreserveAspectCrop
            }
        }
        Image {
            objectName: "cameraIcon"
            anchors.centerIn: parent
            visible: !card.hasThumbnail
            width: 50
            height: 50
            sourceSize: Qt.size(50, 50)
            source: "qrc:/Qor/assets/images/videocam.svg"
        }
    }
    Column {
        id: text
        anchors.left: picture.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: picture.verticalCenter
        spacing: 4
        Text {
            objectName: "classTitle"
            width: parent.width
            text: card.title
            font.bold: true
            font.pixelSize: AppTheme.mediumSize
            wrapMode: Text.Wrap
        }
        Text { objectName: "classStart"; width: parent.width; text: "Start : " + card.startTime; wrapMode: Text.Wrap }
        Text { objectName: "classEnd"; width: parent.width; text: "End : " + card.endTime; wrapMode: Text.Wrap }
    }
}

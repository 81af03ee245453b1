import QtQuick
import QtQuick.Window
import Qor

// A video lesson: its thumbnail (or a camera icon when it has no picture
// address) and its title. Tapping it opens the lesson's player.
ThemeCard {
    id: card
    objectName: "videoCard"
    required property string title
    required property int videoId
    required property string videoType
    required property string thumbnail
    required property string videoUrl
    required property bool hasPicture
    readonly property real iconBox: Math.min(Window.width * 0.2, 200)

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: Math.max(picture.height, name.implicitHeight) + 20 + 5
    tapAction: function () {
        Navigator.push("CourseVideoPlayer", { videoUrl: card.videoUrl, videoType: card.videoType, videoId: card.videoId })
    }

    Item {
        id: picture
        x: 10
        y: 10
        width: card.hasPicture ? 100 : card.iconBox
        height: width
        Rectangle {
            anchors.fill: parent
            visible: card.hasPicture
            radius: 6
            clip: true
            color: "transparent"
            ThemeImageView {
                anchors.fill: parent
                address: card.hasPicture ? card.thumbnail : ""
                fillMode: Image.PreserveAspectCrop
            }
        }
        Image {
            objectName: "cameraIcon"
            anchors.centerIn: parent
            visible: !card.hasPicture
            width: 50
            height: 50
            sourceSize: Qt.size(50, 50)
            source: "qrc:/Qor/assets/images/videocam.svg"
        }
    }
    Text {
        id: name
        anchors.left: picture.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: picture.verticalCenter
        text: card.title
        font.bold: true
        font.pixelSize: AppTheme.mediumSize
        wrapMode: Text.Wrap
    }
}

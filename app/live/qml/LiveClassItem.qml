import QtQuick
import Qor

// A live class: its picture (or a video camera when it has none), its title in
// bold, its start and end. Narrow: a live or completed class plays in the
// common video player, the way the class says.
ThemeCard {
    id: card
    required property string title
    required property string startTime
    required property string endTime
    required property string thumbnail
    required property bool hasThumbnail
    required property string videoUrl
    required property bool isYoutube
    required property int playerVideoId
    required property int classType
    mainText: title

    // What a tap opens; the wide card opens the live player instead.
    function play() {
        Navigator.push("VideoPlayerWindows",
                       { url: card.videoUrl, isYoutube: card.isYoutube, videoId: card.playerVideoId })
    }

    objectName: "liveClass:" + title
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: Math.max(100, text.implicitHeight) + 20 + 5
    tapAction: LiveClassesProvider.opensPlayer(card.classType) ? () => card.play() : null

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
            sourceSize.width: 50
            sourceSize.height: 50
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

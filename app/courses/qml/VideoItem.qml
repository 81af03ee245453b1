import QtQuick
import QtQuick.Window
import Qor

// A video lesson: its thumbnail (or a camera icon when it has no picture
// address) and its title. Tapping it opens the lesson's player. Where video
// downloads are offered, "DOWNLOAD" under the title asks for the qualities, and
// while this lesson downloads the row shows "Stop Download" with the progress.
// A lesson begun shows how far it was played under its picture; one played to
// 90 % says "Watched".
ThemeCard {
    id: card
    objectName: "videoCard"
    required property int index
    required property string title
    required property string thumbnail
    required property bool hasPicture
    required property bool isDownloading
    required property int videoId
    readonly property real watchShare: LessonProgressProvider.progressOf(videoId, LessonProgressProvider.revision)
    readonly property bool watched: LessonProgressProvider.watchedOf(videoId, LessonProgressProvider.revision)
    mainText: title
    readonly property real iconBox: Math.min(Window.width * 0.2, 200)
    readonly property real progress: VideoDownloadProvider.downloadProgress
    readonly property bool stopShown: isDownloading && progress !== 0

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: Math.max(picture.height, name.implicitHeight) + (control.visible ? control.height + 10 : 0) + 20 + 5
    tapAction: () => CourseDetailsProvider.openVideo(card.index)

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
            sourceSize.width: 50
            sourceSize.height: 50
            source: "qrc:/Qor/assets/images/videocam.svg"
        }
        // Under the picture, on the card: seen against white, whatever the picture.
        LessonProgressBar {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.bottom
            anchors.topMargin: 3
            visible: card.watchShare > 0
            share: card.watchShare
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
    Text {
        objectName: "watchedLabel"
        anchors.left: name.left
        anchors.top: name.bottom
        anchors.topMargin: 4
        visible: card.watched
        text: qsTr("Watched")
        color: AppTheme.brandGreen
        font.pixelSize: 12
    }
    Item {
        id: control
        visible: VideoDownloadProvider.enabled
        anchors.right: parent.right
        anchors.rightMargin: 10
        y: picture.y + picture.height + 5
        width: card.stopShown ? stopPill.width : downloadButton.implicitWidth
        height: 40
        ThemeButtonSmall {
            id: downloadButton
            objectName: "videoDownloadButton"
            visible: !card.stopShown
            anchors.right: parent.right
            label: "DOWNLOAD"
            action: () => VideoDownloadProvider.offerQualities(card.index)
        }
        StopDownloadPill {
            id: stopPill
            visible: card.stopShown
            anchors.right: parent.right
            progress: card.progress
            onStopped: VideoDownloadProvider.cancleDownload()
        }
    }
}

import QtQuick
import Qor

// A kept video: thumbnail (or a camera icon), title, the quality in a green
// pill and when it was downloaded; the red button at the top-right corner
// deletes it. Tapping the card plays the file.
ThemeCard {
    id: card
    objectName: "download:" + title + ":" + qualityLabel
    required property int index
    required property string title
    required property string thumbnail
    required property bool hasPicture
    required property string qualityLabel
    required property string downloadedAtText
    mainText: title
    signal deleteAsked(int row)

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: Math.max(picture.height, details.implicitHeight) + 20
    tapAction: () => VideoDownloadProvider.playDownload(card.index)

    Item {
        id: picture
        x: 10
        y: 10
        width: 100
        height: 100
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
            anchors.centerIn: parent
            visible: !card.hasPicture
            width: 50
            height: 50
            sourceSize.width: 50
            sourceSize.height: 50
            source: "qrc:/Qor/assets/images/videocam.svg"
        }
    }
    Column {
        id: details
        anchors.left: picture.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 44
        anchors.verticalCenter: picture.verticalCenter
        spacing: 8
        Text {
            width: parent.width
            text: card.title
            font.bold: true
            font.pixelSize: AppTheme.mediumSize
            wrapMode: Text.Wrap
        }
        Rectangle {
            objectName: "qualityPill"
            anchors.right: parent.right
            width: qualityText.implicitWidth + 20
            height: 26
            radius: 13
            color: AppTheme.brandGreen
            Text {
                id: qualityText
                anchors.centerIn: parent
                text: "Video Quality: " + card.qualityLabel
                color: AppTheme.white
                font.pixelSize: 12
            }
        }
        Text {
            anchors.right: parent.right
            text: card.downloadedAtText
            color: AppTheme.secondaryText
            font.pixelSize: 12
        }
    }
    Rectangle {
        objectName: "deleteDownload"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 6
        width: 32
        height: 32
        radius: 16
        color: AppTheme.errorRed
        Text { anchors.centerIn: parent; text: "\u2715"; color: AppTheme.white; font.pixelSize: 15; font.bold: true }
        TapArea { label: "Delete download"; onTapped: card.deleteAsked(card.index) }
    }
}

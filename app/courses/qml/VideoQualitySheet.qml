pragma ComponentBehavior: Bound
import QtQuick
import Qor

// The inside of the quality sheet: one small card per offered quality, in the
// service's order, marked "Already Downloaded" when that copy is kept here.
// Tapping a card closes the sheet and plays or downloads that quality.
Column {
    id: sheet
    width: parent ? parent.width : 300
    spacing: 8

    Text {
        width: sheet.width
        text: "Please select video quality in which you want to download this video."
        font.pixelSize: 15
        wrapMode: Text.Wrap
    }
    BoundedList {
        objectName: "qualityList"
        width: sheet.width
        spacing: 8
        model: VideoDownloadProvider.qualities
        delegate: ThemeCard {
            id: qualityCard
            required property int index
            required property string label
            required property bool stored
            mainText: qualityCard.label
            objectName: "quality:" + label
            width: ListView.view.width
            implicitHeight: 44
            tapAction: () => {
                Navigator.closeTopSheet()
                VideoDownloadProvider.chooseQuality(qualityCard.index)
            }
            Text {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: qualityCard.label
                font.bold: true
                font.pixelSize: 15
            }
            Row {
                objectName: "alreadyDownloaded"
                visible: qualityCard.stored
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text { text: "Already Downloaded"; color: AppTheme.brandGreen; font.pixelSize: 13
                       anchors.verticalCenter: parent.verticalCenter }
                Text { text: "\u25B6"; color: AppTheme.brandGreen; font.pixelSize: 14
                       anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }
}

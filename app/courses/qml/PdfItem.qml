import QtQuick
import QtQuick.Controls
import Qor

// A PDF note: icon and title, and for a note that may be kept, "Download" or,
// while it downloads, "Stop Download" with the shared progress. Tapping the
// card reads the note in the web view.
ThemeCard {
    id: card
    objectName: "pdfCard"
    required property int index
    required property string pdfTitle
    required property bool isDownloadable
    required property string localFileUrl
    required property bool isDownloading
    mainText: pdfTitle
    readonly property real progress: CourseDetailsProvider.downloadProgress
    readonly property bool stopShown: isDownloading && progress !== 0

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: Math.max(icon.height, name.implicitHeight) + (isDownloadable ? control.height + 10 : 0) + 20 + 5
    tapAction: () => Navigator.push("PDFViewWEB", { address: card.localFileUrl })

    Image {
        id: icon
        x: 10
        y: 10
        width: 100
        height: 100
        sourceSize.width: 100
        sourceSize.height: 100
        source: "qrc:/Qor/assets/images/pdf.svg"
    }
    Text {
        id: name
        objectName: "pdfTitle"
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: icon.verticalCenter
        text: card.pdfTitle
        font.bold: true
        font.pixelSize: AppTheme.mediumSize
        wrapMode: Text.Wrap
    }
    Item {
        id: control
        visible: card.isDownloadable
        anchors.right: parent.right
        anchors.rightMargin: 10
        y: icon.y + icon.height + 5
        width: card.stopShown ? stopRow.width : downloadButton.implicitWidth
        height: 40
        ThemeButtonSmall {
            id: downloadButton
            objectName: "downloadButton"
            visible: !card.stopShown
            anchors.right: parent.right
            label: "Download"
            action: () => CourseDetailsProvider.askPermission(card.index)
        }
        StopDownloadPill {
            id: stopRow
            visible: card.stopShown
            anchors.right: parent.right
            progress: card.progress
            onStopped: CourseDetailsProvider.cancleDownload(card.index)
        }
    }
}

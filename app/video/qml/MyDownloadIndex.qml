import QtQuick
import QtQuick.Window
import Qor

// The downloaded lesson videos, one row per kept copy and quality. A row plays
// its file; its delete button asks first.
BaseScaffold {
    id: page
    objectName: "myDownloadIndex"
    readonly property real columnWidth: Window.width > 680 ? Math.min(Window.width * 0.7, 550) : Window.width - 20

    appBar: AppBar { page: page; title: "My Downloads" }

    Component.onCompleted: VideoDownloadProvider.loadDownloads()

    ErrorDisplayNewWidget {
        objectName: "noDownloads"
        visible: VideoDownloadProvider.downloadsLoaded && list.count === 0
        anchors.centerIn: parent
        width: page.columnWidth
        message: "No downloads are present yet."
        failure: false
    }
    ListView {
        id: list
        objectName: "downloadList"
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.columnWidth
        height: parent.height
        topMargin: 10
        bottomMargin: 10
        spacing: 8
        clip: true
        model: VideoDownloadProvider.downloads
        delegate: MyDownloadsItem {
            onDeleteAsked: (row) => { deleteDialog.row = row; deleteDialog.open() }
        }
    }
    DeleteDownloadDialog {
        id: deleteDialog
        onConfirmed: (row) => VideoDownloadProvider.deleteDownload(row)
    }
}

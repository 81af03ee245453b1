import QtQuick
import QtQuick.Dialogs
import Qor

// One picture from the user's files for the cropper, opened by the global
// navigator like its other dialogs. Cancelling attaches nothing.
FileDialog {
    id: dialog
    objectName: "imageGalleryDialog"
    property int dialogId
    // What the dialog host waits for to forget the dialog.
    signal closed()

    title: "Gallery"
    nameFilters: ["Pictures (*.jpg *.jpeg *.png)"]
    onVisibleChanged: if (!visible) dialog.closed()
    onAccepted: DoubtsProvider.cropImage(dialog.selectedFile)
}

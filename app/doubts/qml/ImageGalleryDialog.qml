import QtQuick
import Qor

// One picture from the user's files for the cropper, opened by the global
// navigator like its other dialogs (made anew each time, so it starts in the
// pictures' folder of the moment). Cancelling attaches nothing.
ThemeFileDialog {
    id: dialog
    objectName: "imageGalleryDialog"
    property int dialogId
    // What the dialog host waits for to forget the dialog.
    signal closed()

    kind: FileFolders.Pictures
    title: "Gallery"
    nameFilters: ["Pictures (*.jpg *.jpeg *.png)"]
    Component.onCompleted: dialog.currentFolder = FileFolders.startFolder(dialog.kind)
    onVisibleChanged: if (!visible) dialog.closed()
    onAccepted: DoubtsProvider.cropImage(dialog.selectedFile)
}

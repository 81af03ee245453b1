import QtQuick
import QtQuick.Dialogs
import Qor

// The program's file dialog: `choose()` opens it in the folder FileFolders
// gives for its kind (the user's Pictures or Documents folder the first time,
// then the folder of the last file taken), and the folder of the file taken
// is remembered for the next time.
FileDialog {
    id: dialog
    property int kind: FileFolders.Documents

    function choose() {
        dialog.currentFolder = FileFolders.startFolder(dialog.kind)
        dialog.open()
    }
    onAccepted: FileFolders.remember(dialog.kind, dialog.selectedFile)
}

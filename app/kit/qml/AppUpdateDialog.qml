import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qor

// Tells that a newer desktop build must be installed. It cannot be dismissed and
// stays open after "Update".
Popup {
    id: dialog
    objectName: "appUpdateDialog"
    property int dialogId: 0

    anchors.centerIn: Overlay.overlay
    width: Math.min(420, parent ? parent.width - 48 : 420)
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 20
    background: Rectangle { radius: 5; border.color: AppTheme.dialogBorder; color: AppTheme.white }

    ColumnLayout {
        width: parent.width
        spacing: 12
        Text { text: "Update Available"; font.bold: true; font.pixelSize: 18 }
        Text {
            text: "A new version of application is available. Please update to continue."
            font.bold: true
            font.pixelSize: 15
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Button {
            objectName: "updateButton"
            Layout.alignment: Qt.AlignRight
            text: "Update"
            flat: true
            onClicked: { Utils.closeKeyboard(); Navigator.runDialogAction(dialog.dialogId) }
        }
    }
}

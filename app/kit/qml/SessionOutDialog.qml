import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qor

// The session has ended on the service: the only way on is to sign in again.
Popup {
    id: dialog
    objectName: "sessionOutDialog"
    property int dialogId: 0

    anchors.centerIn: Overlay.overlay
    width: Math.min(400, parent ? parent.width - 48 : 400)
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 20
    background: Rectangle { radius: 5; color: AppTheme.white }

    ColumnLayout {
        width: parent.width
        spacing: 8
        Text { text: "Session Out"; font.bold: true; font.pixelSize: 18 }
        Text {
            text: "Your session is expired, please login again."
            font.pixelSize: 15
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Button {
            objectName: "loginButton"
            Layout.alignment: Qt.AlignRight
            text: "Login"
            flat: true
            onClicked: {
                dialog.close()
                Navigator.runDialogAction(dialog.dialogId)
            }
        }
    }
}

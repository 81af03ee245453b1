import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qor

// Asks a question; "Ok" closes the dialog and then runs the action.
Popup {
    id: dialog
    objectName: "confirmAlertDialog"
    property int dialogId: 0
    property string title: "Confirm"
    property string question

    anchors.centerIn: Overlay.overlay
    width: Math.min(400, parent ? parent.width - 48 : 400)
    modal: true
    padding: 20
    background: Rectangle { radius: 5; border.color: AppTheme.dialogBorder; color: AppTheme.white }

    ColumnLayout {
        width: parent.width
        spacing: 0
        Text {
            objectName: "confirmTitle"
            visible: dialog.title.length > 0
            text: dialog.title
            font.bold: true
            font.pixelSize: 18
            Layout.bottomMargin: 12
        }
        Text {
            text: dialog.question
            font.bold: true
            font.pixelSize: 15
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 12
            Button {
                objectName: "cancelButton"
                text: "Cancel"
                flat: true
                onClicked: { Utils.closeKeyboard(); dialog.close() }
            }
            Button {
                objectName: "okButton"
                text: "Ok"
                flat: true
                onClicked: {
                    Utils.closeKeyboard()
                    dialog.close()
                    Navigator.runDialogAction(dialog.dialogId)
                }
            }
        }
    }
}

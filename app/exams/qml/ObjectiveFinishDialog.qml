import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qor

// After a taken submission: the service's message and "Finish". Neither a tap
// outside nor the back key closes it; "Finish" runs the holder's follow-up.
Popup {
    id: dialog
    objectName: "objectiveFinishDialog"
    property int dialogId: 0
    property string message

    anchors.centerIn: Overlay.overlay
    width: Math.min(400, parent ? parent.width - 48 : 400)
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 20
    background: Rectangle { radius: 12; color: AppTheme.white }

    ColumnLayout {
        width: parent.width
        spacing: 20
        Text {
            objectName: "finishMessage"
            text: dialog.message
            font.pixelSize: 16
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
        ThemeButtonSmall {
            objectName: "finishDialogButton"
            Layout.alignment: Qt.AlignHCenter
            label: "Finish"
            onClicked: {
                dialog.close()
                Navigator.runDialogAction(dialog.dialogId)
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qor

// Asks before a kept video is deleted: "Cancle" closes, "Delete" deletes.
Popup {
    id: dialog
    objectName: "deleteDownloadDialog"
    property int row: -1
    signal confirmed(int row)

    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(400, parent ? parent.width - 48 : 400)
    modal: true
    padding: 20
    background: Rectangle { radius: 5; border.color: AppTheme.dialogBorder; color: AppTheme.white }

    ColumnLayout {
        width: parent.width
        Text {
            text: "Are you sure you want to delete downloaded video?"
            font.pixelSize: 15
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 12
            Button { objectName: "cancleButton"; text: "Cancle"; flat: true; onClicked: dialog.close() }
            Button {
                objectName: "deleteButton"
                text: "Delete"
                flat: true
                onClicked: {
                    dialog.confirmed(dialog.row)
                    dialog.close()
                }
            }
        }
    }
}

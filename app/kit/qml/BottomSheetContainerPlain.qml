import QtQuick
import QtQuick.Controls
import Qor

// Inside of a bottom sheet: the handle, a close icon and the content, scrollable.
Flickable {
    id: container
    property Component content
    signal closeRequested()

    clip: true
    contentHeight: column.implicitHeight + 14
    implicitHeight: contentHeight

    Column {
        id: column
        x: 10
        y: 7
        width: container.width - 20
        spacing: 6
        Item {
            width: parent.width
            height: 30
            BottomSheetTick { anchors.centerIn: parent }
            ToolButton {
                objectName: "sheetCloseButton"
                Accessible.name: "Close"
                ToolTip.text: "Close"
                ToolTip.visible: hovered || visualFocus
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                // As high as the row allows, so it stays inside the sheet.
                height: 36
                text: "\u2715"
                font.pixelSize: 20
                onClicked: container.closeRequested()
            }
        }
        Loader {
            width: parent.width
            sourceComponent: container.content
        }
    }
}

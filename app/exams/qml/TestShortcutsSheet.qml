import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qor

// The keys of the test page.
Popup {
    id: sheet
    objectName: "shortcutsSheet"
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(360, parent ? parent.width - 48 : 360)
    modal: true
    padding: 20
    background: Rectangle { radius: 12; color: AppTheme.white }
    onClosed: destroy()

    ColumnLayout {
        width: parent.width
        spacing: 8
        Text { text: "Keyboard shortcuts"; font.bold: true; font.pixelSize: 18; Layout.bottomMargin: 4 }
        Repeater {
            model: [
                ["1 – 9", "Choose that option"],
                ["\u2190  \u2192", "Previous and next question"],
                ["R", "Mark or unmark for review"],
                ["Delete", "Clear the answer"],
                ["F", "Finish: submit the test"],
                ["?", "This list"]
            ]
            RowLayout {
                required property var modelData
                Layout.fillWidth: true
                Rectangle {
                    Layout.preferredWidth: 72
                    implicitHeight: 26
                    radius: 4
                    color: AppTheme.pageBackground
                    border.color: AppTheme.fieldBorder
                    Text { anchors.centerIn: parent; text: modelData[0]; font.pixelSize: 13; font.bold: true }
                }
                Text { text: modelData[1]; font.pixelSize: 14; Layout.fillWidth: true; Layout.leftMargin: 8 }
            }
        }
    }
}

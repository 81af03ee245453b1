pragma ComponentBehavior: Bound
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

    // A key, and what it does.
    component Shortcut: RowLayout {
        id: shortcut
        required property string keys
        required property string meaning
        Layout.fillWidth: true
        Rectangle {
            Layout.preferredWidth: 72
            implicitHeight: 26
            radius: 4
            color: AppTheme.pageBackground
            border.color: AppTheme.fieldBorder
            Text { anchors.centerIn: parent; text: shortcut.keys; font.pixelSize: 13; font.bold: true }
        }
        Text { text: shortcut.meaning; font.pixelSize: 14; Layout.fillWidth: true; Layout.leftMargin: 8 }
    }

    ColumnLayout {
        width: parent.width
        spacing: 8
        Text { text: "Keyboard shortcuts"; font.bold: true; font.pixelSize: 18; Layout.bottomMargin: 4 }
        Shortcut { keys: "1 – 9"; meaning: "Choose that option" }
        Shortcut { keys: "\u2190  \u2192"; meaning: "Previous and next question" }
        Shortcut { keys: "R"; meaning: "Mark or unmark for review" }
        Shortcut { keys: "Delete"; meaning: "Clear the answer" }
        Shortcut { keys: "F"; meaning: "Finish: submit the test" }
        Shortcut { keys: "?"; meaning: "This list" }
    }
}

import QtQuick
import QtQuick.Controls
import Qor

// A button that shows only an icon. `label` says what it does ("Back", "Send
// message"): a screen reader reads it and the tooltip shows it.
ToolButton {
    id: button
    required property string label

    Accessible.name: label
    ToolTip.text: label
    ToolTip.visible: label.length > 0 && (hovered || visualFocus)
    ToolTip.delay: hovered ? 600 : 0

    FocusRing {
        shown: button.visualFocus
        cornerRadius: Math.min(button.width, button.height) / 2
    }
}

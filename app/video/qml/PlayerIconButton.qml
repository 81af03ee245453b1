import QtQuick
import QtQuick.Controls
import Qor

// A round, flat button showing one of the player's icons.
AbstractButton {
    id: button
    property string iconName
    property real iconSize: 24
    property color iconColor: "white"
    property string label
    // What the button does, for a screen reader and the tooltip; by default
    // said from the icon it shows.
    property string description: {
        switch (iconName) {
        case "arrow_back": return "Back"
        case "close": return "Close"
        case "more_vert": return "Options"
        case "skip_back": return "Back " + label + " seconds"
        case "skip_forward": return "Forward " + label + " seconds"
        case "speed": return "Playback speed"
        case "fullscreen": return "Full screen"
        case "fullscreen_exit": return "Leave full screen"
        case "volume_off": return "Unmute"
        case "volume_up": return "Mute"
        default: return text
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: description
    ToolTip.text: description
    ToolTip.visible: description.length > 0 && (hovered || visualFocus)
    ToolTip.delay: hovered ? 600 : 0

    padding: 8
    hoverEnabled: true
    implicitWidth: iconSize + 2 * padding
    implicitHeight: iconSize + 2 * padding
    background: Rectangle {
        radius: width / 2
        color: button.pressed ? Qt.rgba(1, 1, 1, 0.24) : button.hovered ? Qt.rgba(1, 1, 1, 0.12) : "transparent"
    }
    FocusRing {
        shown: button.visualFocus
        cornerRadius: Math.min(button.width, button.height) / 2
    }
    contentItem: PlayerIcon {
        name: button.iconName
        size: button.iconSize
        color: button.iconColor
        label: button.label
    }
}

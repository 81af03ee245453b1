import QtQuick
import QtQuick.Controls
import Qor

// The round button in the middle: replay at the end, otherwise play or pause.
// It is shown while the controls are and the seek bar is not being dragged.
AbstractButton {
    id: button
    objectName: "centerPlayButton"
    property bool show
    property bool finished
    property bool playing
    property real iconSize: 32
    readonly property string description: finished ? "Replay" : playing ? "Pause" : "Play"
    Accessible.role: Accessible.Button
    Accessible.name: description
    ToolTip.text: description
    ToolTip.visible: hovered || visualFocus
    ToolTip.delay: hovered ? 600 : 0
    hoverEnabled: true

    padding: 12
    implicitWidth: iconSize + 2 * padding
    implicitHeight: iconSize + 2 * padding
    opacity: show ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 300 } }

    background: Rectangle {
        radius: width / 2
        color: Qt.rgba(0, 0, 0, 0.54)
    }
    FocusRing { shown: button.visualFocus; cornerRadius: button.width / 2 }
    contentItem: Item {
        PlayerIcon {
            anchors.centerIn: parent
            visible: button.finished
            name: "replay"
            size: button.iconSize
        }
        AnimatedPlayPause {
            anchors.centerIn: parent
            visible: !button.finished
            playing: button.playing
            size: button.iconSize
        }
    }
}

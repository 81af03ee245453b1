import QtQuick
import Qor

// The bottom bar of the Material control sets: position and duration, mute,
// full screen, and the seek bar below; it fades with the controls.
Item {
    id: bar
    objectName: "bottomBar"
    required property PlayerControls logic
    // The phone set writes the position in bold and the duration at 75 % white.
    property bool boldPosition: false

    height: logic.fullScreen ? 82 : 72
    opacity: logic.hidden ? 0 : 1
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 300 } }

    Column {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        Item {
            width: parent.width
            height: bar.height - 24 - (bar.logic.fullScreen ? 15 : 0)
            Row {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text {
                    objectName: "positionText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: bar.logic.positionText
                    font.bold: bar.boldPosition
                    color: "white"
                    font.pixelSize: 14
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "/ " + bar.logic.durationText
                    color: bar.boldPosition ? Qt.rgba(1, 1, 1, 0.75) : "white"
                    font.pixelSize: 14
                }
                PlayerIconButton {
                    objectName: "muteButton"
                    iconName: bar.logic.muted ? "volume_off" : "volume_up"
                    onClicked: bar.logic.mute()
                }
            }
            PlayerIconButton {
                objectName: "fullScreenButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                iconName: bar.logic.fullScreen ? "fullscreen_exit" : "fullscreen"
                onClicked: bar.logic.fullScreenPressed()
            }
        }
        Item { width: 1; height: bar.logic.fullScreen ? 15 : 0 }
        MaterialVideoProgressBar {
            width: parent.width
            logic: bar.logic
        }
    }
}

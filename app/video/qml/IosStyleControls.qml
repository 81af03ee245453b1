import QtQuick
import QtQuick.Controls
import Qor

// The iOS control set: full screen and mute at the top, a translucent bottom
// bar with 15-second skips, play/pause, position, seek bar, remaining time and
// a speed button. No options and no quality choice.
Item {
    id: set
    objectName: "iosStyleControls"
    property PlaybackController controller
    property PlayerNotifier notifier
    readonly property PlayerControls logic: rules

    PlayerControls {
        id: rules
        controller: set.controller
        notifier: set.notifier
        style: PlayerControls.IosStyle
        sourceProvider: VideoSourceProvider
    }
    Component.onCompleted: rules.start()
    Component.onDestruction: rules.stop()

    PointerMoves { onMoved: rules.cancelAndRestartTimer() }
    MouseArea {
        anchors.fill: parent
        Accessible.role: Accessible.Button
        Accessible.name: "Show or hide the controls"
        onClicked: rules.centerClicked()
    }
    PlayerIcon {
        anchors.centerIn: parent
        visible: rules.showError
        name: "error"
        size: 42
    }
    Row {
        x: 8
        y: 8
        opacity: rules.hidden ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: 300 } }
        PlayerIconButton {
            objectName: "fullScreenButton"
            iconName: rules.fullScreen ? "fullscreen_exit" : "fullscreen"
            background: Rectangle { radius: 10; color: Qt.rgba(0.2, 0.2, 0.2, 0.7) }
            onClicked: rules.fullScreenPressed()
        }
        PlayerIconButton {
            objectName: "muteButton"
            iconName: rules.muted ? "volume_off" : "volume_up"
            background: Rectangle { radius: 10; color: Qt.rgba(0.2, 0.2, 0.2, 0.7) }
            onClicked: rules.mute()
        }
    }
    Rectangle {
        objectName: "bottomBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        height: 44
        radius: 10
        color: Qt.rgba(0.2, 0.2, 0.2, 0.7)
        opacity: rules.hidden ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: 300 } }
        Row {
            id: buttons
            anchors.verticalCenter: parent.verticalCenter
            x: 4
            PlayerIconButton { objectName: "skipBackButton"; iconName: "skip_back"; label: "15"; onClicked: rules.skipBack() }
            AbstractButton {
                objectName: "playPauseButton"
                padding: 8
                contentItem: Item {
                    implicitWidth: 24
                    implicitHeight: 24
                    PlayerIcon { anchors.centerIn: parent; visible: rules.finished; name: "replay" }
                    AnimatedPlayPause { anchors.centerIn: parent; visible: !rules.finished; playing: rules.playing; size: 24 }
                }
                onClicked: rules.playPause()
            }
            PlayerIconButton { objectName: "skipForwardButton"; iconName: "skip_forward"; label: "15"; onClicked: rules.skipForward() }
            Text { anchors.verticalCenter: parent.verticalCenter; text: rules.positionText; color: "white"; font.pixelSize: 12 }
        }
        MaterialVideoProgressBar {
            anchors.left: buttons.right
            anchors.right: tail.left
            anchors.margins: 10
            anchors.verticalCenter: parent.verticalCenter
            logic: rules
            barHeight: 5
            playedColor: "white"
            handleColor: "white"
        }
        Row {
            id: tail
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Text { anchors.verticalCenter: parent.verticalCenter; text: rules.remainingText; color: "white"; font.pixelSize: 12 }
            AbstractButton {
                objectName: "speedButton"
                anchors.verticalCenter: parent.verticalCenter
                contentItem: Text { text: PlayerStyles.speedText(rules.speed) + "x"; color: "white"; font.pixelSize: 12 }
                onClicked: sheets.openSpeed()
            }
        }
    }
    PlayerSheets {
        id: sheets
        logic: rules
    }
    MouseArea {
        anchors.fill: parent
        visible: rules.hidden
        Accessible.role: Accessible.Button
        Accessible.name: "Show the controls"
        onClicked: rules.centerClicked()
    }
}

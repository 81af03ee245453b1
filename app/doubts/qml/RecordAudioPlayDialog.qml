import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Qor

// Plays one attached clip from the service: "Start" plays it from its
// beginning, "Pause" pauses it; under the round button, how far it has played of
// how long it is. It opens as it is made; a tap outside closes
// it, and however it closes, the player is released and the dialog goes.
Popup {
    id: dialog
    required property string address
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(420, parent ? parent.width - 32 : 420)
    modal: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    padding: 20
    background: Rectangle { radius: 12; color: AppTheme.white }

    function start() {
        DoubtsProvider.setStateIsPlaying(false)
        DoubtsProvider.setStatebuttonVisiable(false)
        DoubtsProvider.setStateAudioPlay(dialog.address)
    }
    function pause() {
        DoubtsProvider.setStateIsPlaying(true)
        DoubtsProvider.setStatebuttonVisiable(true)
        DoubtsProvider.setStateAudioPause()
    }

    Component.onCompleted: dialog.open()
    onAboutToShow: DoubtsProvider.setStateAudioIntinize()
    onClosed: {
        DoubtsProvider.setStateAudioDispose()
        dialog.destroy()
    }

    Column {
        objectName: "recordAudioPlayDialog"
        width: parent.width
        spacing: 20
        Text {
            objectName: "playbackTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: (DoubtsProvider.startButtonVisible ? "Start" : "Pause") + " Audio"
            font.pixelSize: 18
            font.bold: true
            color: AppTheme.black
        }
        Rectangle {
            objectName: "playbackToggle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 88
            height: 88
            radius: 44
            color: AppTheme.brandGreen
            PathIcon {
                anchors.centerIn: parent
                width: 44
                height: 44
                color: AppTheme.white
                // A play triangle, or two pause bars.
                path: DoubtsProvider.playIconShown ? "M8 5v14l11-7z" : "M6 19h4V5H6v14zm8-14v14h4V5h-4z"
            }
            TapArea {
                label: DoubtsProvider.playIconShown ? "Play" : "Pause"
                cornerRadius: 44
                onTapped: DoubtsProvider.startButtonVisible ? dialog.start() : dialog.pause()
            }
        }
        Text {
            objectName: "playbackTime"
            anchors.horizontalCenter: parent.horizontalCenter
            text: DoubtsProvider.clipTime
            font.pixelSize: 16
            color: AppTheme.black
        }
        ThemeButtonSmall {
            objectName: "startButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: DoubtsProvider.startButtonVisible
            // 40 % of the window, but never wider than the dialog.
            width: Math.min(Window.width * 0.4, parent.width)
            label: "start"
            action: dialog.start
        }
        ThemeButtonSmall {
            objectName: "pauseButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !DoubtsProvider.startButtonVisible
            // 40 % of the window, but never wider than the dialog.
            width: Math.min(Window.width * 0.4, parent.width)
            label: "Pause"
            action: dialog.pause
        }
    }
}

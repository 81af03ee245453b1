import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Qor

// Records a voice note for the doubt: "Record", "Stop", then "  Play    " to
// listen, and "Send" to attach it. It opens as it is made; a tap outside does
// not close it; the recorder and player go with it. When the recorder fails it
// closes, and the message bar says why.
Popup {
    id: dialog
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(420, parent ? parent.width - 32 : 420)
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 20
    background: Rectangle { radius: 12; color: AppTheme.white }
    Component.onCompleted: dialog.open()
    onClosed: dialog.destroy()

    AudioRecording {
        id: recording
        onFailed: (message) => {
            Navigator.showErrorMessage(message)
            dialog.close()
        }
    }

    Column {
        objectName: "recordAudioDialog"
        width: parent.width
        spacing: 16
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Record Audio"
            font.pixelSize: 18
            font.bold: true
            color: AppTheme.black
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 80
            height: 80
            radius: 40
            color: recording.recording ? AppTheme.errorRed : AppTheme.brandGreen
            Image {
                anchors.centerIn: parent
                width: 40
                height: 40
                sourceSize.width: 40
                sourceSize.height: 40
                source: "qrc:/Qor/assets/images/mic.svg"
            }
        }
        Text {
            objectName: "elapsedTime"
            anchors.horizontalCenter: parent.horizontalCenter
            text: recording.elapsedText
            font.pixelSize: 16
            color: AppTheme.black
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            ThemeButtonSmall {
                objectName: "stopPlayingButton"
                visible: recording.playing
                label: "  Stop    "
                action: () => recording.stopPlaying()
            }
            ThemeButtonSmall {
                objectName: "playButton"
                visible: !recording.playing && recording.hasRecording && !recording.recording
                label: "  Play    "
                action: () => recording.play()
            }
            ThemeButtonSmall {
                objectName: "recordButton"
                visible: !recording.playing && !recording.recording
                label: "Record"
                action: () => recording.record()
            }
            ThemeButtonSmall {
                objectName: "stopRecordingButton"
                visible: recording.recording
                label: "Stop"
                colour: AppTheme.errorRed
                action: () => recording.stop()
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            ThemeButtonSmall {
                objectName: "cancelRecording"
                label: "Cancel"
                colour: "#97999E"
                action: () => dialog.close()
            }
            ThemeButtonSmall {
                objectName: "sendRecording"
                label: "Send"
                colour: recording.hasRecording ? AppTheme.brandGreen : "#97999E"
                action: () => {
                    if (!recording.hasRecording)
                        return
                    DoubtsProvider.pickAudio(recording.recordedPath)
                    dialog.close()
                }
            }
        }
    }
}

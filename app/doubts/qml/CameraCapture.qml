import QtQuick
import QtQuick.Controls
import QtMultimedia
import Qor

// The camera's live picture and a shutter button. The shot goes to the
// cropper, which takes this page's place; a camera that fails says why and
// the page closes, attaching nothing.
BaseScaffold {
    id: page
    objectName: "CameraCapture"
    // Where the shot is written (the holder's scratch folder).
    required property string location
    // A shot that did not reach the cropper is not needed.
    Component.onDestruction: DoubtsProvider.cameraClosed(page.location)

    function fail(text) {
        Navigator.showErrorMessage(text.length > 0 ? text : "The camera could not take a picture.")
        Navigator.pop()
    }

    background: Rectangle { color: "#000000" }
    appBar: AppBar { page: page; title: "Camera" }

    CaptureSession {
        camera: Camera {
            active: true
            onErrorOccurred: (error, text) => page.fail(text)
        }
        imageCapture: ImageCapture {
            id: capture
            onImageSaved: (id, path) => DoubtsProvider.cropCameraShot(path)
            onErrorOccurred: (id, error, text) => page.fail(text)
        }
        videoOutput: preview
    }

    VideoOutput {
        id: preview
        anchors.fill: parent
        anchors.bottomMargin: 96
    }
    RoundButton {
        objectName: "captureButton"
        Accessible.name: "Take the picture"
        ToolTip.text: "Take the picture"
        ToolTip.visible: hovered || visualFocus
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: 64
        height: 64
        enabled: capture.readyForCapture
        // Grey until the camera can take a shot.
        background: Rectangle { radius: width / 2; color: parent.enabled ? AppTheme.white : "#616161" }
        icon.source: "qrc:/Qor/assets/images/camera.svg"
        icon.color: AppTheme.brandGreen
        onClicked: capture.captureToFile(page.location)
    }
}

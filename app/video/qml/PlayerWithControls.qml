import QtQuick
import QtMultimedia
import Qor

// The player inside the box it is given: an area with the window's aspect
// ratio holding the picture (centred, at the video's own ratio), a dark veil
// while the controls show (not on iOS), and the control set.
Item {
    id: root
    objectName: "playerWithControls"
    property PlaybackController controller
    property PlayerNotifier notifier
    property string platform: Qt.platform.os
    readonly property alias videoSink: video.videoSink
    readonly property int controlStyle: controller && !controller.desktopBuild
                                        ? PlayerStyles.forPlatform(platform) : PlayerControls.MaterialDesktop
    readonly property real windowRatio: {
        const w = Window.width, h = Window.height
        if (w <= 0 || h <= 0)
            return 16 / 9
        return w > h ? w / h : h / w
    }

    function attachPicture() {
        if (controller && controller.source)
            controller.source.attachVideoSink(video.videoSink)
    }
    onControllerChanged: attachPicture()
    // The page hands the keyboard to the player; on the full-screen page the
    // player takes it itself.
    focus: true
    Keys.onPressed: (event) => event.accepted = controls.keyPressed(event.key, event.text)
    Component.onCompleted: attachPicture()

    Item {
        id: area
        anchors.centerIn: parent
        width: Math.min(root.width, root.height * root.windowRatio)
        height: width / root.windowRatio

        VideoOutput {
            id: video
            objectName: "videoOutput"
            anchors.fill: parent
            fillMode: VideoOutput.PreserveAspectFit
        }
        Rectangle {
            objectName: "veil"
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.54)
            opacity: root.notifier && !root.notifier.hideStuff && root.controlStyle !== PlayerControls.IosStyle ? 0.8 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 250 } }
        }
        AdaptiveControls {
            id: controls
            anchors.fill: parent
            controller: root.controller
            notifier: root.notifier
            platform: root.platform
        }
    }
}

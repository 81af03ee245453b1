import QtQuick
import QtQuick.Controls
import Qor

// The desktop control set: skip back, play/pause and skip forward in the
// middle, options at the top right, the bottom bar with the seek bar. The
// rules live in PlayerControls; this file draws them and forwards the pointer.
Item {
    id: set
    objectName: "materialDesktopControls"
    property PlaybackController controller
    property PlayerNotifier notifier
    property int style: PlayerControls.MaterialDesktop
    // The phone (Material) set: a back button and a bold position.
    property bool phoneStyle: false
    readonly property PlayerControls logic: rules

    PlayerControls {
        id: rules
        controller: set.controller
        notifier: set.notifier
        style: set.style
        sourceProvider: VideoSourceProvider
    }
    Component.onCompleted: rules.start()
    Component.onDestruction: rules.stop()

    PointerMoves { onMoved: rules.cancelAndRestartTimer() }
    MouseArea {
        objectName: "centerArea"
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
    BusyIndicator {
        anchors.centerIn: parent
        visible: !rules.showError && rules.buffering
        running: visible
    }
    Row {
        anchors.centerIn: parent
        visible: !rules.showError && !rules.buffering
        spacing: 24
        PlayerIconButton {
            objectName: "skipBackButton"
            anchors.verticalCenter: parent.verticalCenter
            opacity: rules.hidden ? 0 : 1
            iconName: "skip_back"
            label: "10"
            iconSize: 36
            onClicked: rules.skipBack()
        }
        CenterPlayButton {
            show: !rules.hidden && !rules.dragging
            finished: rules.finished
            playing: rules.playing
            onClicked: rules.playPause()
        }
        PlayerIconButton {
            objectName: "skipForwardButton"
            anchors.verticalCenter: parent.verticalCenter
            opacity: rules.hidden ? 0 : 1
            iconName: "skip_forward"
            label: "10"
            iconSize: 36
            onClicked: rules.skipForward()
        }
    }
    PlayerIconButton {
        objectName: "backButton"
        visible: set.phoneStyle
        x: 8
        y: 8
        opacity: rules.hidden ? 0 : 1
        iconName: "arrow_back"
        background: Rectangle { radius: width / 2; color: Qt.rgba(0, 0, 0, 0.4) }
        onClicked: rules.fullScreen ? set.controller.exitFullScreen() : Navigator.pop()
    }
    PlayerIconButton {
        objectName: "optionsButton"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        iconName: "more_vert"
        opacity: rules.hidden ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: 250 } }
        onClicked: sheets.openOptions()
    }
    ControlsBottomBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        logic: rules
        boldPosition: set.phoneStyle
    }
    PlayerSheets {
        id: sheets
        logic: rules
    }
    // While the controls are hidden the overlay takes no input: a click only
    // brings them back.
    MouseArea {
        objectName: "hiddenCatcher"
        anchors.fill: parent
        Accessible.role: Accessible.Button
        Accessible.name: "Show the controls"
        visible: rules.hidden
        onClicked: rules.centerClicked()
    }
}

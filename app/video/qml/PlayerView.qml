import QtQuick
import Qor

// Shows the player of a PlaybackController. It makes a fresh PlayerNotifier
// for everything inside it and follows the controller's full-screen flag: the
// same player moves onto the full-screen page and back.
Item {
    id: view
    objectName: "playerView"
    property PlaybackController controller
    property string platform: Qt.platform.os
    readonly property PlayerNotifier notifier: PlayerNotifier {}
    readonly property bool inFullScreen: fullScreenPage.opened
    // Where the picture goes; a page may hand it to its source before there is
    // a controller, so that opening the file already fills it.
    readonly property alias videoSink: player.videoSink

    function follow() {
        const wanted = controller !== null && controller.fullScreen
        if (wanted && !fullScreenPage.visible)
            fullScreenPage.open()
        else if (!wanted && fullScreenPage.visible)
            fullScreenPage.close()
    }
    // Where the player sits: on the full-screen page while it is open.
    function host(): Item {
        if (fullScreenPage.visible)
            return fullScreenPage.contentItem
        return view
    }
    onControllerChanged: follow()
    Connections {
        target: view.controller
        function onFullScreenChanged() { view.follow() }
    }

    PlayerWithControls {
        id: player
        parent: view.host()
        anchors.fill: parent
        controller: view.controller
        notifier: view.notifier
        platform: view.platform
    }
    FullScreenPage {
        id: fullScreenPage
        // Closed by the user (Escape): the controller leaves full screen too.
        onOpened: player.forceActiveFocus()
        onClosed: if (view.controller && view.controller.fullScreen) view.controller.exitFullScreen()
    }
}

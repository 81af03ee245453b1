import QtQuick
import QtQuick.Controls
import Qor

// A recorded class: every quality is opened before the first plays; the player
// component's desktop build with speed, quality and full screen. Until the
// first source plays the page shows "Loading".
BaseScaffold {
    id: page
    objectName: "videoPlayerWindows"
    property string url
    property bool isYoutube: true
    property int videoId

    appBar: AppBar { page: page }

    VideoPlayerWindowsState {
        id: state
        url: page.url
        isYoutube: page.isYoutube
        videoId: page.videoId
        sourceProvider: VideoSourceProvider
    }
    Component.onCompleted: Qt.callLater(state.open)

    readonly property bool ready: state.controller !== null && state.controller.sourceInitialized

    Column {
        anchors.centerIn: parent
        visible: !page.ready
        spacing: 12
        BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; running: parent.visible }
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: "Loading"; font.pixelSize: 16 }
    }
    PlayerView {
        anchors.fill: parent
        visible: page.ready
        controller: state.controller
    }
}

import QtQuick
import QtQuick.Controls
import Qor

// A live or completed class on the desktop: the service's page of the class in
// a web view and, beside it, the class's chat, reloaded every 10 seconds while
// the player is open. Only a live class has the chat button.
BaseScaffold {
    id: page
    objectName: "webviewWindowsPlayerLive"
    required property liveClassRes liveClass
    required property int classType
    property bool chatOpen: false

    Component.onCompleted: Qt.callLater(() => {
        VideoDetailProvider.getVideo(page.liveClass.videoUrl, page.liveClass.videoId)
        LiveChatProvider.startPolling(page.liveClass.videoId)
    })
    Component.onDestruction: LiveChatProvider.stopPolling()

    Row {
        anchors.fill: parent
        visible: VideoDetailProvider.hasPageText
        LivePageView {
            id: view
            width: page.chatOpen ? page.width * 0.6 : page.width
            height: parent.height
            pageText: VideoDetailProvider.pageText
        }
        Column {
            objectName: "chatPane"
            width: page.width - view.width
            height: parent.height
            visible: page.chatOpen
            Item {
                width: parent.width
                height: parent.height - input.height
                LiveChatYoutube {
                    anchors.fill: parent
                }
                // A chat that could not be loaded says why where its messages
                // would be, until a later poll brings them.
                Text {
                    objectName: "chatError"
                    anchors.centerIn: parent
                    width: parent.width - 32
                    visible: text !== ""
                    text: LiveChatProvider.chatError
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: AppTheme.black
                }
            }
            ThemeInputChat {
                id: input
                width: parent.width
                onSend: (text) => {
                    Utils.closeKeyboard()
                    LiveChatProvider.sendMessage(text, page.liveClass.videoId, page.liveClass.subjectId)
                }
            }
        }
    }
    Connections {
        target: LiveChatProvider
        function onSendFinished(sent) { if (sent) input.text = "" }
    }

    RoundButton {
        objectName: "playerBack"
        Accessible.name: "Back"
        ToolTip.text: "Back"
        ToolTip.visible: hovered || visualFocus
        x: 12
        y: 12
        icon.source: "qrc:/Qor/assets/images/back.svg"
        onClicked: Navigator.pop()
    }
    RoundButton {
        objectName: "chatButton"
        Accessible.name: "Chat"
        ToolTip.text: "Chat"
        ToolTip.visible: hovered || visualFocus
        visible: page.classType === ClassType.Live
        // At the bottom right of the video, above the page's own video controls
        // and clear of the chat's input.
        x: view.width - width - 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 80
        width: 56
        height: 56
        highlighted: page.chatOpen
        icon.source: "qrc:/Qor/assets/images/chat.svg"
        onClicked: page.chatOpen = !page.chatOpen
    }
}

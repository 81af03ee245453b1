import QtQuick
import QtQuick.Controls
import Qor

// The chat of the class, oldest first. New messages are added below the rows
// already shown; the list follows them to its end (in 200 ms) only while the
// reader is at the end, and stays at the end when the pane changes size.
ListView {
    id: list
    objectName: "liveChatList"
    // Whether the reader is at the end; only their own scrolling changes it.
    property bool followEnd: true
    property bool following: false

    clip: true
    spacing: 8
    topMargin: 8
    bottomMargin: 8
    visible: LiveChatProvider.hasChat
    model: LiveChatProvider.messages
    ScrollBar.vertical: ScrollBar {}

    delegate: LiveChatBubble { width: list.width }

    onContentYChanged: if (!following && !scroll.running) followEnd = atYEnd
    onHeightChanged: if (followEnd) Qt.callLater(jumpToEnd)
    onWidthChanged: if (followEnd) Qt.callLater(jumpToEnd)
    onVisibleChanged: if (visible && followEnd) Qt.callLater(jumpToEnd)
    Connections {
        target: list.model
        function onRowsInserted() { if (list.followEnd) Qt.callLater(list.scrollToEnd) }
    }

    NumberAnimation {
        id: scroll
        target: list
        property: "contentY"
        duration: 200
        easing.type: Easing.InOutQuad
    }
    function jumpToEnd() {
        following = true
        scroll.stop()
        positionViewAtEnd()
        following = false
    }
    function scrollToEnd() {
        // Where the end is, as the list itself finds it, then a move there.
        following = true
        const from = contentY
        positionViewAtEnd()
        const to = contentY
        contentY = from
        scroll.stop()
        scroll.from = from
        scroll.to = to
        scroll.start()
        following = false
    }
}

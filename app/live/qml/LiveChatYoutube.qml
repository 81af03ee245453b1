import QtQuick
import QtQuick.Controls
import Qor

// The chat of the class, oldest first. New messages are added below the rows
// already shown; the list follows them to its end (in 200 ms) only when the
// reader was at the end.
ListView {
    id: list
    objectName: "liveChatList"
    property bool followEnd: true

    clip: true
    spacing: 8
    topMargin: 8
    bottomMargin: 8
    visible: LiveChatProvider.hasChat
    model: LiveChatProvider.messages
    ScrollBar.vertical: ScrollBar {}

    delegate: LiveChatBubble { width: list.width }

    Connections {
        target: list.model
        function onRowsAboutToBeInserted() { list.followEnd = list.count === 0 || list.atYEnd }
        function onModelAboutToBeReset() { list.followEnd = true }
        function onRowsInserted() { if (list.followEnd) Qt.callLater(list.scrollToEnd) }
        function onModelReset() { Qt.callLater(list.scrollToEnd) }
    }

    NumberAnimation {
        id: scroll
        target: list
        property: "contentY"
        duration: 200
        easing.type: Easing.InOutQuad
    }
    function scrollToEnd() {
        // Where the end is, as the list itself finds it, then a move there.
        const from = contentY
        positionViewAtEnd()
        const to = contentY
        contentY = from
        scroll.stop()
        scroll.from = from
        scroll.to = to
        scroll.start()
    }
}

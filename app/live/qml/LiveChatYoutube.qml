import QtQuick
import QtQuick.Controls
import Qor

// The chat of the class, oldest first. New messages are added below the rows
// already shown; the list follows them to its end (in 200 ms) only while the
// reader is at the end, and stays at the end when the pane changes size.
ListView {
    id: list
    objectName: "liveChatList"
    // Whether the reader is at the end; only their own scrolling (drag,
    // flick, wheel or the scroll bar) changes it.
    property bool followEnd: true

    clip: true
    spacing: 8
    header: Item { height: 8 }
    footer: Item { height: 8 }
    visible: LiveChatProvider.hasChat
    model: LiveChatProvider.messages
    ScrollBar.vertical: ScrollBar { onPressedChanged: if (!pressed) list.followEnd = list.atYEnd }

    delegate: LiveChatBubble { width: ListView.view.width }

    onMovementEnded: followEnd = atYEnd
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
        // Rows passed on the way are measured only then, which can move the
        // end: the list settles on where the end turned out to be.
        onFinished: list.jumpToEnd()
    }
    function jumpToEnd() {
        scroll.stop()
        positionViewAtEnd()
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

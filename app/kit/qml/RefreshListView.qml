import QtQuick
import QtQuick.Controls
import Qor

// A vertical list that reloads when pulled down past its top and let go.
ListView {
    id: list
    signal refresh()
    property real pullDistance: 70
    readonly property bool pulledFar: contentY < originY - pullDistance

    spacing: 10
    clip: true
    boundsBehavior: Flickable.DragOverBounds
    // The room the page leaves right of the rows: the scroll bar runs there,
    // as wide as that room allows, instead of over the rows' right edge.
    property real barRoom: 0
    ScrollBar.vertical: ScrollBar {
        objectName: "listScrollBar"
        parent: list.barRoom > 0 ? list.parent : list
        x: list.barRoom > 0 ? list.x + list.width : list.width - width
        y: list.barRoom > 0 ? list.y : 0
        width: list.barRoom > 0 ? Math.min(implicitWidth, list.barRoom) : implicitWidth
        height: list.height
    }

    onDragEnded: if (pulledFar) list.refresh()

    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: 32
        height: 32
        visible: list.contentY < list.originY - 8
        running: visible
        opacity: Math.min(1, (list.originY - list.contentY) / list.pullDistance)
    }
}

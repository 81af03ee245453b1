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
    ScrollBar.vertical: ScrollBar {}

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

import QtQuick
import QtQuick.Controls
import Qor

// A block as large as the pane that reloads when pulled down past its top and
// let go, as a list does: the error display that stands in a list's place.
// What it holds fills it.
Flickable {
    id: pane
    signal refresh()
    property real pullDistance: 70
    readonly property bool pulledFar: contentY < originY - pullDistance

    contentWidth: width
    contentHeight: height
    // Only drawn down: what it holds is never taller than the pane.
    flickableDirection: Flickable.VerticalFlick
    clip: true
    boundsBehavior: Flickable.DragOverBounds

    onDragEnded: if (pulledFar) pane.refresh()

    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: 32
        height: 32
        visible: pane.contentY < pane.originY - 8
        running: visible
        opacity: Math.min(1, (pane.originY - pane.contentY) / pane.pullDistance)
    }
}

import QtQuick
import Qor

// The global progress dialog: one overlay shown while any request that asked for
// it runs. It takes every click and key, so neither a tap outside nor Escape or
// the back key closes it.
Rectangle {
    id: overlay
    objectName: "progressOverlay"
    color: "#66000000"
    focus: visible

    onVisibleChanged: if (visible) forceActiveFocus()

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        // It holds the page's input while a request runs.
        Accessible.role: Accessible.ProgressBar
        Accessible.name: "Please wait"
        onWheel: (wheel) => wheel.accepted = true
    }
    Keys.onPressed: (event) => event.accepted = true

    // Made the first time it is needed, not at start.
    Loader {
        anchors.centerIn: parent
        active: overlay.visible
        sourceComponent: ProgressDialog { objectName: "globalProgressDialog" }
    }
}

import QtQuick
import Qor

// The keyboard focus indicator, placed inside the item it rings: a brand-coloured
// outline just outside the item's edge. `shown` is the item's own keyboard focus
// (a control's `visualFocus`; a plain item's `activeFocus`).
Rectangle {
    id: ring
    property bool shown: false
    property real cornerRadius: 6

    objectName: "focusRing"
    visible: shown
    anchors.fill: parent
    anchors.margins: -3
    z: 100
    radius: cornerRadius + 3
    color: "transparent"
    border.width: 2
    border.color: AppTheme.focusRing

    Rectangle {
        anchors.fill: parent
        anchors.margins: ring.border.width
        radius: Math.max(0, ring.radius - ring.border.width)
        color: "transparent"
        border.width: 1
        border.color: AppTheme.focusRingInner
    }
}

import QtQuick
import Qor

// The seek bar: a press seeks at once; a drag pauses, follows the pointer and
// seeks where it is let go. The rules are the control set's (PlayerControls).
Item {
    id: root
    objectName: "seekBar"
    required property PlayerControls logic
    property alias barHeight: drawing.barHeight
    property alias playedColor: drawing.playedColor
    property alias handleColor: drawing.handleColor
    property alias backgroundColor: drawing.backgroundColor

    implicitHeight: 24

    StaticProgressBar {
        id: drawing
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        value: root.logic.progress
    }
    MouseArea {
        anchors.fill: parent
        preventStealing: true
        Accessible.role: Accessible.Slider
        Accessible.name: "Position"
        property real pressX
        function fraction(x) { return Math.min(Math.max(x / width, 0), 1) }
        onPressed: (mouse) => { pressX = mouse.x; root.logic.barPressed(fraction(mouse.x)) }
        onPositionChanged: (mouse) => {
            if (!root.logic.dragging && Math.abs(mouse.x - pressX) >= 4)
                root.logic.barDragStarted()
            root.logic.barDragUpdated(fraction(mouse.x))
        }
        onReleased: root.logic.barDragEnded()
        onCanceled: root.logic.barDragEnded()
    }
}

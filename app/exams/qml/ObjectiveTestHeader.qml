pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Qor

// "Questions n/N" with the time left, and the palette: one numbered circle per
// question, scrolled so that the current one stays in view.
Rectangle {
    id: header
    property real unit: 1
    property real paletteHeight: 46
    property int current: 0
    property int count: 0
    signal chosen(int question)

    color: AppTheme.white
    implicitHeight: 16 * unit + counter.implicitHeight + 20 * unit + paletteHeight + 12 * unit

    Text {
        id: counter
        objectName: "questionCounter"
        x: 16 * header.unit
        y: 16 * header.unit
        text: "Questions " + (header.current + 1) + "/" + header.count
        font.pixelSize: 16 * header.unit
        font.weight: Font.Medium
        color: AppTheme.black
    }
    Text {
        objectName: "remainingTime"
        anchors.right: parent.right
        anchors.rightMargin: 16 * header.unit
        y: counter.y
        text: TestProvider.remainingText
        font.pixelSize: 16 * header.unit
        font.weight: Font.Medium
        color: AppTheme.errorRed
    }
    ListView {
        id: palette
        objectName: "palette"
        x: 16 * header.unit
        y: counter.y + counter.implicitHeight + 20 * header.unit
        width: parent.width - 32 * header.unit
        height: header.paletteHeight
        orientation: ListView.Horizontal
        spacing: 12
        clip: true
        model: TestProvider.questions
        currentIndex: header.current
        highlightFollowsCurrentItem: false
        onCurrentIndexChanged: palette.positionViewAtIndex(palette.currentIndex, ListView.Contain)
        boundsBehavior: Flickable.StopAtBounds
        delegate: PaletteCircle {
            id: circle
            diameter: header.paletteHeight - 6
            isCurrent: circle.index === header.current
            onTapped: header.chosen(circle.index)
        }
    }
    // A sideways list takes only sideways wheel steps: a mouse's wheel turns
    // vertically, so its steps move the palette sideways here (three circles a
    // notch). Sideways steps and clicks go on to the list.
    MouseArea {
        objectName: "paletteWheel"
        anchors.fill: palette
        acceptedButtons: Qt.NoButton
        onWheel: (wheel) => {
            if (wheel.angleDelta.y === 0 || Math.abs(wheel.angleDelta.x) > Math.abs(wheel.angleDelta.y)) {
                wheel.accepted = false
                return
            }
            // A touchpad says how far in pixels; a wheel in notches of 120.
            const dy = wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y
                                                : wheel.angleDelta.y / 120 * 3 * (header.paletteHeight + palette.spacing)
            const end = Math.max(palette.originX, palette.originX + palette.contentWidth - palette.width)
            palette.contentX = Math.max(palette.originX, Math.min(palette.contentX - dy, end))
        }
    }
}

import QtQuick
import Qor

// One question in the palette: current, answered or other, with a red "*"
// badge when it is marked for review. Tapping it makes it current.
Item {
    id: circle
    required property int index
    required property bool isAnswered
    required property bool isMarkReview
    property bool isCurrent: false
    property real diameter: 40
    signal tapped()

    readonly property int style: isCurrent ? 0 : (isAnswered ? 1 : 2)
    objectName: "paletteCircle" + index
    width: diameter + 6
    height: diameter + 6

    Rectangle {
        width: circle.diameter
        height: circle.diameter
        radius: width / 2
        color: circle.style === 1 ? "#2A6900" : "#E8F5E9"
        border.color: circle.style === 0 ? "blue" : "#97999E"
        border.width: 1.5
        Text {
            anchors.centerIn: parent
            text: circle.index + 1
            font.pixelSize: 16
            font.weight: Font.Medium
            color: circle.style === 0 ? "blue" : (circle.style === 1 ? "white" : "#97999E")
        }
    }
    // Made only for a question marked for review: most are not.
    Loader {
        x: circle.diameter - 12
        y: circle.diameter - 12
        active: circle.isMarkReview
        sourceComponent: Rectangle {
            objectName: "reviewBadge"
            width: 18
            height: 18
            radius: 9
            color: "#F3F3F3"
            Text {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: 2
                text: "*"
                color: "red"
                font.bold: true
                font.pixelSize: 16
            }
        }
    }
    TapArea {
        label: "Question " + (circle.index + 1) + (circle.isAnswered ? ", answered" : "")
               + (circle.isMarkReview ? ", marked for review" : "")
        cornerRadius: circle.diameter / 2
        Accessible.selected: circle.isCurrent
        onTapped: circle.tapped()
    }
}

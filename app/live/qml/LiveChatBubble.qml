import QtQuick
import Qor

// One chat message: a light blue bubble, under it the writer and the time in
// small type; a teacher's on the left, everyone else's on the right.
Item {
    id: row
    required property string message
    required property string displayName
    required property string createdAt
    required property bool leftSide

    implicitHeight: bubble.height + 4 + byline.implicitHeight
    readonly property real widest: width * 0.8 - 16

    Rectangle {
        id: bubble
        x: row.leftSide ? 8 : row.width - width - 8
        width: Math.min(body.implicitWidth, row.widest) + 20
        height: body.implicitHeight + 16
        radius: 10
        color: "#D6EBFF"
        SelectableText {
            id: body
            objectName: "chatMessage"
            x: 10
            y: 8
            width: Math.min(implicitWidth, row.widest)
            text: row.message
            font.pixelSize: 14
        }
    }
    Text {
        id: byline
        objectName: "chatByline"
        anchors.top: bubble.bottom
        anchors.topMargin: 4
        x: row.leftSide ? 8 : row.width - width - 8
        text: row.displayName + "  " + row.createdAt
        font.pixelSize: 10
        color: AppTheme.secondaryText
    }
}

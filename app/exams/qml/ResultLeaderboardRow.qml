import QtQuick
import Qor

// One entry of the leaderboard: name, marks and rank on a pale yellow card.
Rectangle {
    id: entry
    required property string name
    required property string marks
    required property string rank
    property real unit: 1
    objectName: "leaderboardRow"
    height: 44 * unit
    radius: 6
    color: "#FFF8E1"

    Text {
        objectName: "leaderName"
        anchors.left: parent.left
        anchors.leftMargin: 12 * entry.unit
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width / 3
        elide: Text.ElideRight
        text: entry.name
        font.pixelSize: Math.round(14 * entry.unit)
        color: AppTheme.black
    }
    Text {
        anchors.centerIn: parent
        width: parent.width / 3
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: entry.marks
        font.pixelSize: Math.round(14 * entry.unit)
        font.bold: true
        color: AppTheme.black
    }
    Text {
        anchors.right: parent.right
        anchors.rightMargin: 12 * entry.unit
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width / 3 - 12 * entry.unit
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideRight
        text: entry.rank
        font.pixelSize: Math.round(14 * entry.unit)
        color: AppTheme.black
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import Qor

// "Leaderboard", and over the first entry the "Name", "Marks", "Rank" line
// (none without entries).
Column {
    id: heading
    property real unit: 1
    property bool hasEntries: false
    spacing: 14 * unit

    component Label: Text {
        width: parent.width / 3
        leftPadding: 12 * heading.unit
        rightPadding: 12 * heading.unit
        font.pixelSize: Math.round(14 * heading.unit)
        font.bold: true
        color: AppTheme.hint
    }

    Text {
        text: "Leaderboard"
        font.pixelSize: Math.round(16 * heading.unit)
        font.bold: true
        color: AppTheme.black
    }
    Row {
        objectName: "leaderboardHeader"
        visible: heading.hasEntries
        width: parent.width
        Label { text: "Name"; horizontalAlignment: Text.AlignLeft }
        Label { text: "Marks"; horizontalAlignment: Text.AlignHCenter }
        Label { text: "Rank"; horizontalAlignment: Text.AlignRight }
    }
}

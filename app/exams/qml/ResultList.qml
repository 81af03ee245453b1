import QtQuick
import Qor

// The result page's one list: the figures are its header and the leaderboard
// its rows, laid out in a column of `columnWidth` in the middle.
ListView {
    property real unit: 1
    property bool narrowLayout: false
    readonly property real columnWidth: narrowLayout ? width - 32 * unit : Math.min(width - 32, 600)
    // "View Solution" in the header.
    signal solutionsWanted()
}

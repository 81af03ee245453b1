import QtQuick
import Qor

// The upcoming tests, narrow; loaded each time the tab opens.
Item {
    objectName: "testUpcoming"
    Rectangle { anchors.fill: parent; color: AppTheme.pageBackground }
    TestList { anchors.fill: parent; list: TestRows.Upcoming; wide: false }
    // Loaded once the screen is up.
    Timer { interval: 0; running: true; onTriggered: TestRows.reload(TestRows.Upcoming) }
}

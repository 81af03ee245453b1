import QtQuick
import Qor

// The completed tests, narrow; loaded each time the tab opens.
Item {
    objectName: "testCompleted"
    Rectangle { anchors.fill: parent; color: AppTheme.pageBackground }
    TestList { anchors.fill: parent; list: TestRows.Completed; wide: false }
    // Loaded once the screen is up.
    Timer { interval: 0; running: true; onTriggered: TestRows.reload(TestRows.Completed) }
}

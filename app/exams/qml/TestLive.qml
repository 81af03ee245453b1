import QtQuick
import Qor

// The live tests, narrow; loaded each time the tab opens.
Item {
    objectName: "testLive"
    Rectangle { anchors.fill: parent; color: AppTheme.pageBackground }
    TestList { anchors.fill: parent; list: TestRows.Live; wide: false }
    // Loaded once the screen is up.
    Timer { interval: 0; running: true; onTriggered: TestRows.reload(TestRows.Live) }
}

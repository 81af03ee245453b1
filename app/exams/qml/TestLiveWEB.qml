import QtQuick
import Qor

// The live tests, wide; loaded each time the tab opens.
Item {
    objectName: "testLiveWEB"
    Rectangle { anchors.fill: parent; color: AppTheme.pageBackground }
    TestList { anchors.fill: parent; list: TestRows.Live; wide: true }
    // Loaded once the screen is up.
    Timer { interval: 0; running: true; onTriggered: TestRows.reload(TestRows.Live) }
}

import QtQuick
import Qor

// The live tests, narrow; loaded each time the tab opens.
Item {
    objectName: "testLive"
    Rectangle { anchors.fill: parent; color: AppTheme.pageBackground }
    TestList { anchors.fill: parent; list: "live"; wide: false }
    Component.onCompleted: Qt.callLater(() => TestRows.reload("live"))
}

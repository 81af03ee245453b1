import QtQuick
import Qor

// The live tests, wide; loaded each time the tab opens.
Item {
    objectName: "testLiveWEB"
    Rectangle { anchors.fill: parent; color: AppTheme.pageBackground }
    TestList { anchors.fill: parent; list: "live"; wide: true }
    Component.onCompleted: Qt.callLater(() => TestRows.reload("live"))
}

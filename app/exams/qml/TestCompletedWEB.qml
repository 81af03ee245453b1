import QtQuick
import Qor

// The completed tests, wide; loaded each time the tab opens.
Item {
    objectName: "testCompletedWEB"
    Rectangle { anchors.fill: parent; color: AppTheme.pageBackground }
    TestList { anchors.fill: parent; list: "completed"; wide: true }
    Component.onCompleted: Qt.callLater(() => TestRows.reload("completed"))
}

import QtQuick
import Qor

// The completed tests, narrow; loaded each time the tab opens.
Item {
    objectName: "testCompleted"
    Rectangle { anchors.fill: parent; color: AppTheme.pageBackground }
    TestList { anchors.fill: parent; list: "completed"; wide: false }
    Component.onCompleted: Qt.callLater(() => TestRows.reload("completed"))
}

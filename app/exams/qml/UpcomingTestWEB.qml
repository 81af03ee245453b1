import QtQuick
import Qor

// The upcoming tests, wide; loaded each time the tab opens.
Item {
    objectName: "upcomingTestWEB"
    Rectangle { anchors.fill: parent; color: AppTheme.pageBackground }
    TestList { anchors.fill: parent; list: "upcoming"; wide: true }
    Component.onCompleted: Qt.callLater(() => TestRows.reload("upcoming"))
}

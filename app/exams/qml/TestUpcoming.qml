import QtQuick
import Qor

// The upcoming tests, narrow; loaded each time the tab opens.
Item {
    objectName: "testUpcoming"
    Rectangle { anchors.fill: parent; color: AppTheme.pageBackground }
    TestList { anchors.fill: parent; list: "upcoming"; wide: false }
    Component.onCompleted: Qt.callLater(() => TestRows.reload("upcoming"))
}

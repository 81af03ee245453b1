import QtQuick
import Qor

// The offline tests, wide. The side-tab frame loads them when their tab is chosen.
Item {
    objectName: "offlineTestContainerWEB"
    Rectangle { anchors.fill: parent; color: AppTheme.pageBackground }
    TestList { anchors.fill: parent; list: TestRows.Offline; wide: true }
}

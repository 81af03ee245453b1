import QtQuick
import Qor

// The offline tests, narrow. The page around it is opened by the side-tab chooser, which loads them.
Item {
    objectName: "offlineTestContainer"
    Rectangle { anchors.fill: parent; color: AppTheme.pageBackground }
    TestList { anchors.fill: parent; list: TestRows.Offline; wide: false }
}

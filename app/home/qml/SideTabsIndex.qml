import QtQuick
import Qor

// The wide side-tab page (the library and the offline tests).
SideTabsContainer {
    objectName: "sideTabsIndex"
    property int selectedIndex: 0
}

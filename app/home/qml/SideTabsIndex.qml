import QtQuick
import Qor

// The wide side-tab page (the library and the offline tests). Its route
// selects its tab on the first frame; until then the pane is already the one
// of that tab, so the pane of the tab held before is not made (and does not
// load its list) for nothing. From then on the pane follows the held tab.
SideTabsContainer {
    id: page
    objectName: "sideTabsIndex"
    property int selectedIndex: 0

    readonly property int routeTab: SideTapProvider.tabAfterSelect(page.selectedIndex, SideTapProvider.selectedTab)
    readonly property bool routeHeld: SideTapProvider.selectedTab === page.routeTab
    property bool followsHeld: false
    onRouteHeldChanged: if (page.routeHeld) page.followsHeld = true
    Component.onCompleted: if (page.routeHeld) page.followsHeld = true

    paneScreen: page.followsHeld ? SideTapProvider.paneScreen : SideTapProvider.paneScreenOf(page.routeTab)
}

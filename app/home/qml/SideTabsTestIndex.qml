import QtQuick
import Qor

// The wide live page: live, upcoming and completed classes or tests; the
// pane of each sub-tab is SideTapProvider's.
BaseScaffold {
    id: page
    objectName: "sideTabsTestIndex"
    property int liveType: SideTapProvider.liveType
    appBar: AppBar { page: page; title: page.liveType === LiveType.Tests ? "Live Tests" : "Live Classes" }

    SideTabList {
        id: tabs
        width: AppTheme.leftMenuWidth(page.width)
        tabs: SideTapProvider.liveTabs
        onTapped: (position) => SideTapProvider.changeSelectLive(position)
    }
    Rectangle { id: line; x: tabs.width; width: 2; height: parent.height; color: "#97999E" }
    // Made afresh for each kind and sub-tab: the pane loads its list as it
    // comes in, and the classes' one list is told its class type then.
    Loader {
        id: pane
        x: line.x + 2
        width: page.width - x
        height: parent.height
        readonly property int liveType: page.liveType
        readonly property int liveIndex: SideTapProvider.liveIndex
        // The kind and sub-tab shown: a change to the same again loads nothing.
        property int shownType: -1
        property int shownIndex: -1
        function show() {
            if (pane.shownType === pane.liveType && pane.shownIndex === pane.liveIndex)
                return
            pane.shownType = pane.liveType
            pane.shownIndex = pane.liveIndex
            pane.source = ""
            pane.setSource(Routes.paneUrl(SideTapProvider.livePane(pane.liveType, pane.liveIndex, true)),
                           SideTapProvider.livePaneProperties(pane.liveType, pane.liveIndex))
        }
        Component.onCompleted: pane.show()
        onLiveTypeChanged: pane.show()
        onLiveIndexChanged: pane.show()
    }
}

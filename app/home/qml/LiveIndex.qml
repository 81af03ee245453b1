import QtQuick
import Qor

// The narrow live page: live, upcoming and completed classes or tests under
// three tabs; SideTapProvider says which pane each tab shows.
BaseScaffold {
    id: page
    objectName: "liveIndex"
    property int liveType: SideTapProvider.liveType
    appBar: AppBar {
        page: page
        title: page.liveType === LiveType.Tests ? "Live Tests" : "Live Classes"
        bottomBar: ThemeTabBar {
            objectName: "liveTabs"
            tabs: ["Live", "Upcoming", "Completed"]
            currentIndex: SideTapProvider.liveIndex
            tapAction: (i) => SideTapProvider.changeSelectLive(i)
        }
    }

    // Made afresh for each kind and sub-tab: the pane loads its list as it
    // comes in, and the classes' one list is told its class type then.
    Loader {
        id: pane
        anchors.fill: parent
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
            pane.setSource(Routes.paneUrl(SideTapProvider.livePane(pane.liveType, pane.liveIndex, false)),
                           SideTapProvider.livePaneProperties(pane.liveType, pane.liveIndex))
        }
        Component.onCompleted: pane.show()
        onLiveTypeChanged: pane.show()
        onLiveIndexChanged: pane.show()
    }
}

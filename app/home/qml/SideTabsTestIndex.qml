import QtQuick
import Qor

// The wide live page: live, upcoming and completed classes or tests.
BaseScaffold {
    id: page
    objectName: "sideTabsTestIndex"
    property int liveType: SideTapProvider.liveType
    readonly property var panes: page.liveType === LiveType.Tests
        ? ["TestLiveWEB", "UpcomingTestWEB", "TestCompletedWEB"]
        : ["LiveClassesIndexWEB", "LiveClassesIndexWEB2", "LiveClassesIndexWEB3"]
    appBar: AppBar { page: page; title: page.liveType === LiveType.Tests ? "Live Tests" : "Live Classes" }

    SideTabList {
        id: tabs
        width: AppTheme.leftMenuWidth(page.width)
        tabs: SideTapProvider.liveTabs
        tapAction: (i) => SideTapProvider.changeSelectLive(i)
    }
    Rectangle { id: line; x: tabs.width; width: 2; height: parent.height; color: "#97999E" }
    Loader {
        x: line.x + 2
        width: page.width - x
        height: parent.height
        source: Routes.paneUrl(page.panes[SideTapProvider.liveIndex])
    }
}

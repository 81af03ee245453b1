import QtQuick
import Qor

// The narrow live page: live, upcoming and completed tests under three tabs
// (the live classes' panes are not here yet and say so).
BaseScaffold {
    id: page
    objectName: "liveIndex"
    property int liveType: SideTapProvider.liveType
    readonly property var panes: liveType === LiveType.Tests
        ? ["TestLive", "TestUpcoming", "TestCompleted"]
        : ["LiveClassesIndex", "LiveClassesIndex2", "LiveClassesIndex3"]
    appBar: AppBar {
        page: page
        title: page.liveType === LiveType.Tests ? "Live Tests" : "Live Classes"
        bottomBar: Component {
            ThemeTabBar {
                objectName: "liveTabs"
                tabs: ["Live", "Upcoming", "Completed"]
                currentIndex: SideTapProvider.liveIndex
                tapAction: (i) => SideTapProvider.changeSelectLive(i)
            }
        }
    }

    Loader {
        anchors.fill: parent
        source: Routes.paneUrl(page.panes[SideTapProvider.liveIndex])
    }
}

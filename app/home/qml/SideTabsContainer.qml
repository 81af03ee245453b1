import QtQuick
import Qor

// The side tabs and, right of a grey line, the pane of the selected tab (the
// library or the offline tests, as SideTapProvider says).
BaseScaffold {
    id: page
    // The pane shown: the held tab's unless the page says otherwise.
    property string paneScreen: SideTapProvider.paneScreen
    appBar: AppBar { page: page; title: SideTapProvider.title }

    SideTabList {
        id: tabs
        width: AppTheme.leftMenuWidth(page.width)
        tabs: SideTapProvider.sideTabs
        onTapped: (position) => SideTapProvider.tapTab(position)
    }
    Rectangle { id: line; x: tabs.width; width: 2; height: parent.height; color: "#97999E" }
    Loader {
        x: line.x + 2
        width: page.width - x
        height: parent.height
        source: Routes.paneUrl(page.paneScreen)
    }
}

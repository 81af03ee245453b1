import QtQuick
import Qor

// The side tabs and, right of a grey line, the library or the offline tests.
BaseScaffold {
    id: page
    appBar: AppBar { page: page; title: SideTapProvider.title }

    SideTabList {
        id: tabs
        width: AppTheme.leftMenuWidth(page.width)
        tabs: SideTapProvider.sideTabs
        tapAction: function (i) {
            // The library page loads itself when it comes in; choosing the tab
            // again while it shows reloads it.
            const libraryShown = SideTapProvider.selectedTab === SideTabsEnum.MyLibrary
            SideTapProvider.changeSelect(i)
            if (i === 1 || i === 2)
                HomeActions.openLive(i === 1 ? LiveType.Classes : LiveType.Tests)
            else if (i === 0 && libraryShown)
                LibraryProvider.getUserCourses()
        }
    }
    Rectangle { id: line; x: tabs.width; width: 2; height: parent.height; color: "#97999E" }
    Loader {
        x: line.x + 2
        width: page.width - x
        height: parent.height
        source: Routes.paneUrl(SideTapProvider.paneScreen)
    }
}

import QtQuick
import Qor

// A desktop side tab. The narrow variant follows the tab kind held by
// SideTapProvider, so choosing another side tab swaps the page.
LayoutChooser {
    id: chooser
    objectName: "ScreenTypeSideTab"
    required property int type
    required property int selectedIndex

    narrow: ["MyLibraryIndex", "LiveIndex", "LiveIndex", "OfflineTestIndex"][SideTapProvider.selectedTab]
    wide: "SideTabsIndex"
    wideProperties: ({ selectedIndex: chooser.selectedIndex })
    narrowProperties: SideTapProvider.selectedTab === SideTabsEnum.LiveClasses ? { liveType: LiveType.Classes }
                    : SideTapProvider.selectedTab === SideTabsEnum.LiveTests ? { liveType: LiveType.Tests } : {}
    onNarrowChanged: if (!wideLayout) Qt.callLater(show)

    onFirstFrame: Routes.selectSideTab(selectedIndex)
}

import QtQuick
import Qor

// A desktop side tab. The narrow variant follows the tab kind held by
// SideTapProvider, so choosing another side tab swaps the page. It shows the
// tab this route selects from the start, and is rebuilt only when the held
// tab really changes (a notification for the same tab would load the page
// twice and leave the user's first click on a page that is gone).
LayoutChooser {
    id: chooser
    objectName: "ScreenTypeSideTab"
    required property int type
    required property int selectedIndex
    property bool selected: false

    readonly property int shownTab: selected ? SideTapProvider.selectedTab
                                             : SideTapProvider.tabAfterSelect(selectedIndex, SideTapProvider.selectedTab)
    narrow: SideTapProvider.narrowScreen(shownTab)
    narrowProperties: SideTapProvider.narrowProperties(shownTab)
    wide: "SideTabsIndex"
    wideProperties: ({ selectedIndex: chooser.selectedIndex })
    onShownTabChanged: if (!wideLayout) Qt.callLater(show)

    onFirstFrame: {
        SideTapProvider.selectSideTab(selectedIndex)
        selected = true
    }
}

pragma Singleton
import QtQuick
import Qor

// The moves that the shortcut cards and both drawers share.
QtObject {
    function openLibrary() {
        Navigator.pushNamed("ScreenTypeSideTab", { type: SideTabsEnum.MyLibrary, selectedIndex: 0 })
    }
    function openLive(liveType) {
        SideTapProvider.changeLiveType(liveType)
        Navigator.pushNamed("ScreenTypeSideTabTest", liveType)
    }
    function openOfflineTests() {
        Navigator.pushNamed("ScreenTypeSideTab", { type: SideTabsEnum.OfflineTests, selectedIndex: 3 })
    }
    function openInfoPage(policyType, title) {
        Navigator.push("TCandPolicy", { policyType: policyType, title: title })
    }
}

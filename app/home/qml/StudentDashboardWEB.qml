import QtQuick
import QtQuick.Controls
import Qor

// The home content of the wide frame: greeting, shortcuts, carousels and the grid.
// Pulling down reloads the banners and the grid. Teachers see only the greeting
// and the banners.
CustomGridView {
    id: home
    objectName: "studentDashboardWEB"
    property int currentPage: 0
    readonly property bool student: UserProvider.role === AppRole.Student

    desktop: true
    gridWidth: Math.min(ScreenUtil.windowWidth * 0.6, 600)
    itemHeight: 90
    entries: home.student && !DashboarProvider.gridLoading ? DashboarProvider.gridList : null
    onDragEnded: if (pulled > 70) { DashboarProvider.getBanners(); DashboarProvider.getGridData() }
    ScrollBar.vertical: ScrollBar {}

    above: Column {
        x: 10
        width: home.width - 20
        topPadding: 16
        SpacerVerticel { gap: 10; fixed: true }
        Text {
            objectName: "greeting"
            text: DashboarProvider.getGreeting() + " " + UserProvider.userName + " !"
            font.bold: true
            font.pixelSize: 20
        }
        SpacerVerticel { gap: 20; fixed: true }
        Row {
            objectName: "shortcuts"
            visible: home.student
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 20
            ShortcutCard { label: "My Library"; icon: "qrc:/Qor/assets/images/library.svg"; tapAction: () => SideTapProvider.openSideTab(SideTabsEnum.MyLibrary) }
            ShortcutCard { label: "Live Classes"; icon: "qrc:/Qor/assets/images/live.svg"; tapAction: () => SideTapProvider.openLive(LiveType.Classes) }
        }
        SpacerVerticel { gap: 8; fixed: true; visible: home.student }
        Row {
            visible: home.student
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 20
            ShortcutCard { label: "Live Tests"; icon: "qrc:/Qor/assets/images/test.svg"; tapAction: () => SideTapProvider.openLive(LiveType.Tests) }
            ShortcutCard { label: "Offline Tests"; icon: "qrc:/Qor/assets/images/offline.svg"; tapAction: () => SideTapProvider.openSideTab(SideTabsEnum.OfflineTests) }
        }
        SpacerVerticel { gap: 10; fixed: true }
        DashboardSlider {
            objectName: "topSlider"
            width: parent.width
            desktop: true
            banners: home.student ? DashboarProvider.topBanners : DashboarProvider.banners
            currentPage: home.currentPage
            onPageChanged: (position) => home.currentPage = position
        }
        SpacerVerticel { gap: 10; fixed: true }
        Item {
            visible: home.student && DashboarProvider.gridLoading
            width: parent.width
            height: visible ? 60 : 0
            BusyIndicator {
                anchors.centerIn: parent
                running: parent.visible
            }
        }
    }
    below: Column {
        x: 10
        width: home.width - 20
        SpacerVerticel { gap: 10; fixed: true }
        DashboardSlider {
            objectName: "bottomSlider"
            width: parent.width
            desktop: true
            banners: home.student ? DashboarProvider.bottomBanners : null
            currentPage: home.currentPage
            onPageChanged: (position) => home.currentPage = position
        }
        SpacerVerticel { gap: 10; fixed: true }
        Item { width: 1; height: 16 }
    }
}

import QtQuick
import QtQuick.Controls
import Qor

// The home content of the wide frame: greeting, shortcuts, the lessons to
// continue, carousels and the grid.
// Pulling down reloads the banners and the grid. Teachers see only the greeting
// and the banners, split between the two carousels as a student's are.
CustomGridView {
    id: home
    objectName: "studentDashboardWEB"
    property int currentPage: 0
    readonly property bool student: UserProvider.role === AppRole.Student

    desktop: true
    // 60 % of the window, at most 600; where that is the whole pane (windows
    // up to 1000 wide) it leaves room at both sides for the page's scroll
    // bar, which would otherwise lie over the right-hand entries.
    gridWidth: Math.min(ScreenUtil.windowWidth * 0.6, 600, width - 2 * homeBar.width)
    itemHeight: 90
    entries: home.student && !DashboarProvider.gridLoading ? DashboarProvider.gridList : null
    onDragEnded: if (pulled > 70) { DashboarProvider.getBanners(); DashboarProvider.getGridData() }
    ScrollBar.vertical: ScrollBar { id: homeBar }

    above: Column {
        id: top
        // The grid this part stands in: set once the part is made.
        property StudentDashboardWEB grid: null
        readonly property real gridWidth: top.grid ? top.grid.width : 0
        readonly property int page: top.grid ? top.grid.currentPage : 0
        readonly property bool student: UserProvider.role === AppRole.Student
        x: 10
        width: top.gridWidth - 20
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
            visible: top.student
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 20
            ShortcutCard { label: "My Library"; icon: "qrc:/Qor/assets/images/library.svg"; tapAction: () => SideTapProvider.openSideTab(SideTabsEnum.MyLibrary) }
            ShortcutCard { label: "Live Classes"; icon: "qrc:/Qor/assets/images/live.svg"; tapAction: () => SideTapProvider.openLive(LiveType.Classes) }
        }
        SpacerVerticel { gap: 8; fixed: true; visible: top.student }
        Row {
            visible: top.student
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 20
            ShortcutCard { label: "Live Tests"; icon: "qrc:/Qor/assets/images/test.svg"; tapAction: () => SideTapProvider.openLive(LiveType.Tests) }
            ShortcutCard { label: "Offline Tests"; icon: "qrc:/Qor/assets/images/offline.svg"; tapAction: () => SideTapProvider.openSideTab(SideTabsEnum.OfflineTests) }
        }
        ContinueStrip { width: parent.width; unit: 1; student: top.student }
        SpacerVerticel { gap: 10; fixed: true }
        DashboardSlider {
            objectName: "topSlider"
            width: parent.width
            desktop: true
            banners: DashboarProvider.topBanners
            currentPage: top.page
            onPageChanged: (position) => { if (top.grid) top.grid.currentPage = position }
        }
        SpacerVerticel { gap: 10; fixed: true }
        Item {
            objectName: "gridSpinner"
            visible: top.student && DashboarProvider.gridLoading
            width: parent.width
            height: visible ? 60 : 0
            BusyIndicator {
                anchors.centerIn: parent
                running: parent.visible
            }
        }
    }
    below: Column {
        id: bottom
        // The grid this part stands in: set once the part is made.
        property StudentDashboardWEB grid: null
        readonly property real gridWidth: bottom.grid ? bottom.grid.width : 0
        readonly property int page: bottom.grid ? bottom.grid.currentPage : 0
        x: 10
        width: bottom.gridWidth - 20
        SpacerVerticel { gap: 10; fixed: true }
        DashboardSlider {
            objectName: "bottomSlider"
            width: parent.width
            desktop: true
            banners: DashboarProvider.bottomBanners
            currentPage: bottom.page
            onPageChanged: (position) => { if (bottom.grid) bottom.grid.currentPage = position }
        }
        SpacerVerticel { gap: 10; fixed: true }
        Item { width: 1; height: 16 }
    }
}

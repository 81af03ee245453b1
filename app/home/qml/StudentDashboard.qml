import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qor

// The student's narrow home: greeting, the four shortcuts, the lessons to
// continue, carousels and grid.
CustomGridView {
    id: home
    objectName: "studentDashboard"
    property int currentPage: 0

    verticalSpacing: 6
    horizontalSpacing: 8
    gridWidth: width - 20 * unit
    itemHeight: Math.max(70, 80 * unit)
    entries: DashboarProvider.gridList
    onDragEnded: if (pulled > 70) {
        DashboarProvider.getContactData(); DashboarProvider.getBanners(); DashboarProvider.getGridData()
    }

    above: Column {
        id: top
        // The grid this part stands in: set once the part is made.
        property StudentDashboard grid: null
        readonly property real unit: top.grid ? top.grid.unit : 1
        readonly property real gridWidth: top.grid ? top.grid.width : 0
        readonly property int page: top.grid ? top.grid.currentPage : 0
        x: 10 * top.unit
        width: top.gridWidth - 20 * top.unit
        topPadding: 16 * top.unit
        Text { text: DashboarProvider.getGreeting(); font.bold: true; font.pixelSize: 18 * top.unit }
        Text { text: UserProvider.userName + " !"; font.bold: true; font.pixelSize: 18 * top.unit }
        SpacerVerticel { gap: 20 }
        GridLayout {
            width: parent.width
            columns: 2
            columnSpacing: 10 * top.unit
            rowSpacing: 10 * top.unit
            ShortcutCard {
                Layout.fillWidth: true
                Layout.preferredHeight: 90 * top.unit
                label: "My Library"
                icon: "qrc:/Qor/assets/images/library.svg"
                tapAction: () => SideTapProvider.openSideTab(SideTabsEnum.MyLibrary)
            }
            ShortcutCard {
                Layout.fillWidth: true
                Layout.preferredHeight: 90 * top.unit
                label: "Live Classes"
                icon: "qrc:/Qor/assets/images/live.svg"
                tapAction: () => SideTapProvider.openLive(LiveType.Classes)
            }
            ShortcutCard {
                Layout.fillWidth: true
                Layout.preferredHeight: 90 * top.unit
                label: "Live Tests"
                icon: "qrc:/Qor/assets/images/test.svg"
                tapAction: () => SideTapProvider.openLive(LiveType.Tests)
            }
            ShortcutCard {
                Layout.fillWidth: true
                Layout.preferredHeight: 90 * top.unit
                label: "Offline Tests"
                icon: "qrc:/Qor/assets/images/offline.svg"
                tapAction: () => SideTapProvider.openSideTab(SideTabsEnum.OfflineTests)
            }
        }
        ContinueStrip { width: parent.width; unit: top.unit }
        SpacerVerticel { gap: 10 }
        DashboardSlider {
            width: parent.width
            banners: DashboarProvider.topBanners
            currentPage: top.page
            onPageChanged: (position) => { if (top.grid) top.grid.currentPage = position }
        }
        // Stands in for the grid while its entries load with none held yet.
        Item {
            objectName: "gridSpinner"
            visible: DashboarProvider.gridLoading
            width: parent.width
            height: visible ? 60 * top.unit : 0
            BusyIndicator {
                anchors.centerIn: parent
                running: parent.visible
            }
        }
    }
    below: Column {
        id: bottom
        // The grid this part stands in: set once the part is made.
        property StudentDashboard grid: null
        readonly property real unit: bottom.grid ? bottom.grid.unit : 1
        readonly property real gridWidth: bottom.grid ? bottom.grid.width : 0
        readonly property int page: bottom.grid ? bottom.grid.currentPage : 0
        x: 10 * bottom.unit
        width: bottom.gridWidth - 20 * bottom.unit
        DashboardSlider {
            width: parent.width
            banners: DashboarProvider.bottomBanners
            currentPage: bottom.page
            onPageChanged: (position) => { if (bottom.grid) bottom.grid.currentPage = position }
        }
        SpacerVerticel { gap: 10 }
        Item { width: 1; height: 16 * bottom.unit }
    }
}

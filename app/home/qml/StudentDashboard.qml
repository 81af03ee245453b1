import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qor

// The student's narrow home: greeting, the four shortcuts, carousels and grid.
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
        x: 10 * home.unit
        width: home.width - 20 * home.unit
        topPadding: 16 * home.unit
        Text { text: DashboarProvider.getGreeting(); font.bold: true; font.pixelSize: 18 * home.unit }
        Text { text: UserProvider.userName + " !"; font.bold: true; font.pixelSize: 18 * home.unit }
        SpacerVerticel { gap: 20 }
        GridLayout {
            width: parent.width
            columns: 2
            columnSpacing: 10 * home.unit
            rowSpacing: 10 * home.unit
            ShortcutCard {
                Layout.fillWidth: true
                Layout.preferredHeight: 90 * home.unit
                label: "My Library"
                icon: "qrc:/Qor/assets/images/library.svg"
                tapAction: () => SideTapProvider.openSideTab(SideTabsEnum.MyLibrary)
            }
            ShortcutCard {
                Layout.fillWidth: true
                Layout.preferredHeight: 90 * home.unit
                label: "Live Classes"
                icon: "qrc:/Qor/assets/images/live.svg"
                tapAction: () => SideTapProvider.openLive(LiveType.Classes)
            }
            ShortcutCard {
                Layout.fillWidth: true
                Layout.preferredHeight: 90 * home.unit
                label: "Live Tests"
                icon: "qrc:/Qor/assets/images/test.svg"
                tapAction: () => SideTapProvider.openLive(LiveType.Tests)
            }
            ShortcutCard {
                Layout.fillWidth: true
                Layout.preferredHeight: 90 * home.unit
                label: "Offline Tests"
                icon: "qrc:/Qor/assets/images/offline.svg"
                tapAction: () => SideTapProvider.openSideTab(SideTabsEnum.OfflineTests)
            }
        }
        SpacerVerticel { gap: 10 }
        DashboardSlider {
            width: parent.width
            banners: DashboarProvider.topBanners
            currentPage: home.currentPage
            onPageChanged: (position) => home.currentPage = position
        }
    }
    below: Column {
        x: 10 * home.unit
        width: home.width - 20 * home.unit
        DashboardSlider {
            width: parent.width
            banners: DashboarProvider.bottomBanners
            currentPage: home.currentPage
            onPageChanged: (position) => home.currentPage = position
        }
        SpacerVerticel { gap: 10 }
        Item { width: 1; height: 16 * home.unit }
    }
}

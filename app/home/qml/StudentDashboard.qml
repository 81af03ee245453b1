import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qor

// The student's narrow home: greeting, the four shortcuts, carousels and grid.
Flickable {
    id: home
    objectName: "studentDashboard"
    property int currentPage: 0
    readonly property real unit: ScreenUtil.scale

    contentHeight: column.implicitHeight + 16 * unit
    boundsBehavior: Flickable.DragOverBounds
    clip: true
    onDragEnded: if (contentY < -70) {
        DashboarProvider.getContactData(); DashboarProvider.getBanners(); DashboarProvider.getGridData()
    }

    Column {
        id: column
        x: 10 * home.unit
        y: 16 * home.unit
        width: home.width - 20 * home.unit
        Text { text: DashboarProvider.getGreeting(); font.bold: true; font.pixelSize: 18 * home.unit }
        Text { text: UserProvider.userName + " !"; font.bold: true; font.pixelSize: 18 * home.unit }
        SpacerVerticel { gap: 20 }
        GridLayout {
            width: parent.width
            columns: 2
            columnSpacing: 10 * home.unit
            rowSpacing: 10 * home.unit
            Repeater {
                model: [
                    { label: "My Library", icon: "library", act: () => HomeActions.openLibrary() },
                    { label: "Live Classes", icon: "live", act: () => HomeActions.openLive(LiveType.Classes) },
                    { label: "Live Tests", icon: "test", act: () => HomeActions.openLive(LiveType.Tests) },
                    { label: "Offline Tests", icon: "offline", act: () => HomeActions.openOfflineTests() },
                ]
                ShortcutCard {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredHeight: 90 * home.unit
                    label: modelData.label
                    icon: "qrc:/Qor/assets/images/" + modelData.icon + ".svg"
                    tapAction: modelData.act
                }
            }
        }
        SpacerVerticel { gap: 10 }
        DashboardSlider {
            width: parent.width
            banners: DashboarProvider.topBanners
            currentPage: home.currentPage
            onPageChanged: (position) => home.currentPage = position
        }
        CustomGridView {
            width: parent.width
            verticalSpacing: 6
            horizontalSpacing: 8
            model: DashboarProvider.gridList
            itemHeight: Math.max(70, 80 * home.unit)
            itemDelegate: GridEntryCard {}
        }
        DashboardSlider {
            width: parent.width
            banners: DashboarProvider.bottomBanners
            currentPage: home.currentPage
            onPageChanged: (position) => home.currentPage = position
        }
        SpacerVerticel { gap: 10 }
    }
}

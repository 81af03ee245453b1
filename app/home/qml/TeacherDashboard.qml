import QtQuick
import Qor

// The teacher's narrow home: greeting and all banners in one carousel.
Flickable {
    id: home
    objectName: "teacherDashboard"
    property int currentPage: 0
    readonly property real unit: ScreenUtil.scale
    contentHeight: column.implicitHeight + 16 * unit
    boundsBehavior: Flickable.DragOverBounds
    clip: true
    onDragEnded: if (contentY < -70) DashboarProvider.getBanners()

    Column {
        id: column
        x: 10 * home.unit
        y: 16 * home.unit
        width: home.width - 20 * home.unit
        SpacerVerticel { gap: 10 }
        Text { text: DashboarProvider.getGreeting(); font.bold: true; font.pixelSize: 18 * home.unit }
        Text { text: UserProvider.userName + " !"; font.bold: true; font.pixelSize: 18 * home.unit }
        SpacerVerticel { gap: 10 }
        DashboardSlider {
            objectName: "bannersSlider"
            width: parent.width
            banners: DashboarProvider.banners
            currentPage: home.currentPage
            onPageChanged: (position) => home.currentPage = position
        }
        SpacerVerticel { gap: 10 }
    }
}

import QtQuick
import Qor

// The courses of one dashboard grid entry.
LayoutChooser {
    objectName: "ScreenTypeDashboardGrids"
    required property string courseKind
    property var gridEntry
    property int position: 0

    narrow: "CourseFilterIndex"
    wide: "CourseFilterIndexWEB"
    screenProperties: ({ courseKind: courseKind })
    onFirstFrame: DashboarProvider.changeGrid(position)
}

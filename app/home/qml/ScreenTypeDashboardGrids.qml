import QtQuick
import Qor

// The courses of one dashboard grid entry. Selecting the entry loads its
// courses; opened before the grid itself is known (by route, say), the holder
// loads the grid first and selects the entry when it arrives.
LayoutChooser {
    id: chooser
    objectName: "ScreenTypeDashboardGrids"
    required property string courseKind
    property var gridEntry
    property int position: 0

    narrow: "CourseFilterIndex"
    wide: "CourseFilterIndexWEB"
    screenProperties: ({ courseKind: courseKind })
    onFirstFrame: DashboarProvider.openGrid(position)
}

import QtQuick
import Qor

// The courses of one dashboard grid entry. Selecting the entry loads its
// courses; opened before the grid itself is known (by route, say), the page
// loads the grid first and selects the entry when it arrives.
LayoutChooser {
    id: chooser
    objectName: "ScreenTypeDashboardGrids"
    required property string courseKind
    property var gridEntry
    property int position: 0
    property bool waitingForGrid: false

    narrow: "CourseFilterIndex"
    wide: "CourseFilterIndexWEB"
    screenProperties: ({ courseKind: courseKind })
    onFirstFrame: {
        if (DashboarProvider.hasGrid) {
            DashboarProvider.changeGrid(position)
        } else {
            waitingForGrid = true
            DashboarProvider.getGridData()
        }
    }
    Connections {
        target: DashboarProvider
        enabled: chooser.waitingForGrid
        function onChanged() {
            if (DashboarProvider.hasGrid) {
                chooser.waitingForGrid = false
                DashboarProvider.changeGrid(chooser.position)
            }
        }
    }
}

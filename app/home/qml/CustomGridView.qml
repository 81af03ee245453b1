import QtQuick
import QtQuick.Controls
import Qor

// Two columns: items 2r and 2r + 1 share row r (the second place stays empty
// when there is none), every item of the same height. The grid is its page's
// scroller: what stands above it is `above`, what stands below it `below`,
// and only the rows in view are made, however many entries the service sent
// (a grid of a Repeater made a card for every one of forty thousand).
ListView {
    id: grid
    property var entries // the grid's list model (roles `imageUrl`; rows by `index`)
    // The page's parts above and below the rows; they scroll with them.
    property Component above
    property Component below
    // The two columns' width, centred in the page.
    property real gridWidth: width
    property real verticalSpacing: 10
    property real horizontalSpacing: 10
    property bool desktop: false
    property real itemHeight: 70
    readonly property real unit: desktop ? 1 : ScreenUtil.scale
    readonly property real columnSpacing: horizontalSpacing * unit
    readonly property real cellWidth: (gridWidth - columnSpacing) / 2
    // How far the page is pulled down past its top.
    readonly property real pulled: originY - contentY

    // What stands above the grid fills in as the banners and names arrive and
    // grows above the rows: a page still at its top stays there.
    property real shownOrigin: 0
    onOriginYChanged: {
        if (!moving && Math.abs(contentY - shownOrigin) < 1)
            contentY = originY
        shownOrigin = originY
    }

    model: entries ? Math.ceil(entries.count / 2) : 0
    spacing: 1.2 * verticalSpacing * unit
    clip: true
    boundsBehavior: Flickable.DragOverBounds

    header: Column {
        width: grid.width
        Loader { sourceComponent: grid.above }
        Item { width: 1; height: grid.count > 0 ? grid.verticalSpacing * grid.unit : 0 }
    }
    footer: Column {
        width: grid.width
        Item { width: 1; height: grid.count > 0 ? grid.verticalSpacing * grid.unit : 0 }
        Loader { sourceComponent: grid.below }
    }
    delegate: Item {
        id: row
        required property int index
        objectName: "dashboardGridRow"
        width: grid.width
        height: grid.itemHeight
        Repeater {
            model: 2
            Item {
                id: cell
                required property int index
                readonly property int entry: 2 * row.index + index
                x: (grid.width - grid.gridWidth) / 2 + index * (grid.cellWidth + grid.columnSpacing)
                width: grid.cellWidth
                height: grid.itemHeight
                GridEntryCard {
                    anchors.fill: parent
                    // The rows go when the entries do; till then a row may
                    // hear of it first.
                    visible: !!grid.entries && cell.entry < grid.entries.count
                    index: cell.entry
                    imageUrl: !!grid.entries && cell.entry < grid.entries.count
                              ? grid.entries.get(cell.entry).imageUrl : ""
                }
            }
        }
    }
}

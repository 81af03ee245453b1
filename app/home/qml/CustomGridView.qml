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
    // The page's parts above and below the rows; they scroll with them. Each
    // is told the grid once made, in its property `grid` (which it must have).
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
    readonly property real edgeSpacing: count > 0 ? verticalSpacing * unit : 0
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

    // The header, footer and rows reach the grid through the view they are
    // made by (ListView.view): the components of this file are not bound to
    // it, as Qt 6.4 makes no header or footer of a bound component.
    header: Column {
        id: top
        readonly property CustomGridView view: ListView.view as CustomGridView
        width: top.view ? top.view.width : 0
        Loader { id: aboveLoader; sourceComponent: top.view ? top.view.above : null }
        // The page's part is told the grid it stands in (its `grid`).
        Binding { target: aboveLoader.item; property: "grid"; value: top.view; when: aboveLoader.item !== null }
        Item { width: 1; height: top.view ? top.view.edgeSpacing : 0 }
    }
    footer: Column {
        id: bottom
        readonly property CustomGridView view: ListView.view as CustomGridView
        width: bottom.view ? bottom.view.width : 0
        Item { width: 1; height: bottom.view ? bottom.view.edgeSpacing : 0 }
        Loader { id: belowLoader; sourceComponent: bottom.view ? bottom.view.below : null }
        Binding { target: belowLoader.item; property: "grid"; value: bottom.view; when: belowLoader.item !== null }
    }
    delegate: Item {
        id: row
        required property int index
        readonly property CustomGridView view: ListView.view as CustomGridView
        objectName: "dashboardGridRow"
        width: row.view ? row.view.width : 0
        height: row.view ? row.view.itemHeight : 0
        // The row's two places, left and right.
        Item {
            id: left
            readonly property int entry: 2 * row.index + 0
            x: row.view ? (row.view.width - row.view.gridWidth) / 2 + 0 * (row.view.cellWidth + row.view.columnSpacing) : 0
            width: row.view ? row.view.cellWidth : 0
            height: row.height
            GridEntryCard {
                anchors.fill: parent
                // The rows go when the entries do; till then a row may
                // hear of it first.
                visible: !!row.view && !!row.view.entries && left.entry < row.view.entries.count
                index: left.entry
                imageUrl: visible ? row.view.entries.get(left.entry).imageUrl : ""
                name: visible ? row.view.entries.get(left.entry).label : ""
            }
        }
        Item {
            id: right
            readonly property int entry: 2 * row.index + 1
            x: row.view ? (row.view.width - row.view.gridWidth) / 2 + 1 * (row.view.cellWidth + row.view.columnSpacing) : 0
            width: row.view ? row.view.cellWidth : 0
            height: row.height
            GridEntryCard {
                anchors.fill: parent
                // The rows go when the entries do; till then a row may
                // hear of it first.
                visible: !!row.view && !!row.view.entries && right.entry < row.view.entries.count
                index: right.entry
                imageUrl: visible ? row.view.entries.get(right.entry).imageUrl : ""
                name: visible ? row.view.entries.get(right.entry).label : ""
            }
        }
    }
}

import QtQuick
import Qor

// Two columns: row r holds items 2r and 2r + 1 (the second place stays empty
// when there is none), both of the same height. It does not scroll by itself.
Column {
    id: grid
    property int itemCount: 0
    property Component itemDelegate   // gets `index`
    property real verticalSpacing: 10
    property real horizontalSpacing: 10
    property bool desktop: false
    property real itemHeight: 70
    readonly property real unit: desktop ? 1 : ScreenUtil.scale
    readonly property int rows: AppTheme.gridRows(itemCount)

    topPadding: verticalSpacing * unit
    bottomPadding: verticalSpacing * unit
    spacing: 1.2 * verticalSpacing * unit

    Repeater {
        model: grid.rows
        Row {
            id: row
            required property int index
            spacing: grid.horizontalSpacing * grid.unit
            readonly property real cellWidth: (grid.width - spacing) / 2
            Repeater {
                model: 2
                Loader {
                    required property int index
                    readonly property int itemIndex: row.index * 2 + index
                    width: row.cellWidth
                    height: grid.itemHeight
                    active: itemIndex < grid.itemCount
                    sourceComponent: grid.itemDelegate
                    onLoaded: item.index = itemIndex
                }
            }
        }
    }
}

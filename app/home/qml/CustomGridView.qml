import QtQuick
import Qor

// Two columns: items 2r and 2r + 1 share row r (the second place stays empty
// when there is none), every item of the same height. It does not scroll by itself.
Grid {
    id: grid
    property alias model: cells.model
    property Component itemDelegate // gets the model's roles and `index`
    property real verticalSpacing: 10
    property real horizontalSpacing: 10
    property bool desktop: false
    property real itemHeight: 70
    readonly property real unit: desktop ? 1 : ScreenUtil.scale
    readonly property real cellWidth: (width - columnSpacing) / 2

    columns: 2
    topPadding: verticalSpacing * unit
    bottomPadding: verticalSpacing * unit
    rowSpacing: 1.2 * verticalSpacing * unit
    columnSpacing: horizontalSpacing * unit

    Repeater {
        id: cells
        delegate: grid.itemDelegate
        onItemAdded: (index, item) => {
            item.width = Qt.binding(() => grid.cellWidth)
            item.height = Qt.binding(() => grid.itemHeight)
        }
    }
}

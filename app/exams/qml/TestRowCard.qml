import QtQuick
import Qor

// The card of one test row. The row's texts and switches come from TestRows;
// the content is laid out one under the other inside the card.
ThemeCard {
    id: card
    required property allTestRes test
    required property string list
    required property bool wide
    readonly property var row: TestRows.row(list, test)
    // Narrow rows scale with the window; wide ones keep fixed sizes.
    readonly property real textScale: wide ? 1 : ScreenUtil.scale
    default property alias rows: column.data

    objectName: "testRow:" + row.examName
    implicitHeight: column.implicitHeight + 20 + 5

    function press(button) { TestRows.press(list, test, button, wide) }

    Column {
        id: column
        x: 10
        y: 10
        width: card.width - 20
        spacing: 8
    }
}

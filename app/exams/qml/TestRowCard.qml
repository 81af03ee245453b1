import QtQuick
import Qor

// The card of one test row. The row's texts and switches are the roles of
// TestRows' rows; the content is laid out one under the other inside the card.
ThemeCard {
    id: card
    required property int list
    required property allTestRes test
    required property string courseName
    required property string examName
    required property bool examNameBold
    required property string examDateLine
    required property string startLine
    required property string endLine
    required property string submittedMessage
    required property bool canStart
    required property bool submitted
    mainText: examName
    required property bool showResult
    property bool wide: true
    // Narrow rows scale with the window; wide ones keep fixed sizes.
    readonly property real textScale: wide ? 1 : ScreenUtil.scale
    default property alias rows: column.data

    objectName: "testRow:" + examName
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: column.implicitHeight + 20 + 5

    function press(button: int) { TestRows.press(card.list, card.test, button, card.wide) }

    Column {
        id: column
        x: 10
        y: 10
        width: card.width - 20
        spacing: 8
    }
}

import QtQuick
import Qor

// A list of tabs in the left column: bold titles, white on green when selected.
// The rows stay the same items when the tabs change (only their marks do), so
// a row is never torn down under the click that changed the selection.
Column {
    id: list
    property var tabs: []
    property var tapAction
    leftPadding: 10
    topPadding: 10
    spacing: 10
    Repeater {
        model: list.tabs.length
        Rectangle {
            id: row
            required property int index
            readonly property var tab: list.tabs[index]
            objectName: "sideTab"
            readonly property string label: tab.title
            width: list.width - 20
            height: title.implicitHeight + 20
            radius: 4
            color: tab.selected ? AppTheme.brandGreen : AppTheme.white
            Text {
                id: title
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                text: row.tab.title
                font.bold: true
                color: row.tab.selected ? AppTheme.white : AppTheme.black
            }
            MouseArea { anchors.fill: parent; onClicked: list.tapAction(row.index) }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import Qor

// A list of tabs in the left column: bold titles, white on green when selected.
// The rows stay the same items when the tabs change (only their marks do), so
// a row is never torn down under the click that changed the selection.
Column {
    id: list
    property var tabs: null // a list of tabs (title, selected)
    signal tapped(int position)
    leftPadding: 10
    topPadding: 10
    spacing: 10
    Repeater {
        model: list.tabs
        Rectangle {
            id: row
            required property int index
            required property string title
            required property bool selected
            objectName: "sideTab"
            readonly property string label: title
            width: list.width - 20
            height: caption.implicitHeight + 20
            radius: 4
            color: row.selected ? AppTheme.brandGreen : AppTheme.white
            Text {
                id: caption
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                text: row.title
                font.bold: true
                color: row.selected ? AppTheme.white : AppTheme.black
            }
            // Named by its title too, so scripts can pick one tab.
            TapArea {
                objectName: "tab_" + row.title
                label: row.title
                Accessible.role: Accessible.PageTab
                Accessible.selected: row.selected
                onTapped: list.tapped(row.index)
            }
        }
    }
}

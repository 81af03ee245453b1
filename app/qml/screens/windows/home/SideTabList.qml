import QtQuick
import Qor

// A list of tabs in the left column: bold titles, white on green when selected.
Column {
    id: list
    property var tabs: []
    property var tapAction
    leftPadding: 10
    topPadding: 10
    spacing: 10
    Repeater {
        model: list.tabs
        Rectangle {
            required property var modelData
            required property int index
            objectName: "sideTab"
            readonly property string label: modelData.title
            width: list.width - 20
            height: label.implicitHeight + 20
            radius: 4
            color: modelData.selected ? AppTheme.brandGreen : AppTheme.white
            Text {
                id: label
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.title
                font.bold: true
                color: modelData.selected ? AppTheme.white : AppTheme.black
            }
            TapHandler { onTapped: list.tapAction(index) }
        }
    }
}

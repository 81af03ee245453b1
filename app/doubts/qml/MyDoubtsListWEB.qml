pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Qor

// The student's doubts: "Resolved" and "Unresolved" above the cards of the
// chosen kind, newest first, or the holder's message with a retry. The narrow
// list (MyDoubtsList) is this one at full width, scaled to the screen.
Item {
    id: level
    objectName: "MyDoubtsListWEB"
    property bool wide: true
    readonly property real unit: wide ? 1 : ScreenUtil.scale

    Row {
        id: filters
        x: 16 * level.unit
        y: 12 * level.unit
        width: level.width - 32 * level.unit
        spacing: 12 * level.unit
        Repeater {
            model: ListModel {
                ListElement { label: "Resolved"; filter: 1 }
                ListElement { label: "Unresolved"; filter: 0 }
            }
            delegate: Rectangle {
                id: button
                required property string label
                required property int filter
                readonly property bool chosen: (DoubtsProvider.filter === 1) === (button.filter === 1)
                objectName: "filter_" + button.label
                width: (filters.width - filters.spacing) / 2
                height: 40 * level.unit
                radius: 6
                color: button.chosen ? AppTheme.brandGreen : "#E0E0E0"
                Text {
                    anchors.centerIn: parent
                    text: button.label
                    font.pixelSize: Math.round(15 * level.unit)
                    font.weight: Font.Medium
                    color: button.chosen ? AppTheme.white : AppTheme.black
                }
                TapArea {
                    label: button.label
                    cornerRadius: 6
                    Accessible.role: Accessible.PageTab
                    Accessible.selected: button.chosen
                    onTapped: DoubtsProvider.setStateResolveList(button.filter)
                }
            }
        }
    }

    RefreshListView {
        objectName: "myDoubtsList"
        readonly property real listWidth: level.wide ? Math.min(Window.width * 0.7, 550, level.width) : level.width - 20
        visible: DoubtsProvider.myDoubtsState === PageState.Content
        x: (level.width - listWidth) / 2
        y: filters.y + filters.height + 12 * level.unit
        width: listWidth
        height: level.height - y
        barRoom: (level.width - listWidth) / 2
        spacing: 20
        model: DoubtsProvider.myDoubts
        delegate: level.wide ? wideCard : narrowCard
        Component { id: wideCard; DoubtListContainerWEB {} }
        Component { id: narrowCard; DoubtListContainer {} }
        onRefresh: DoubtsProvider.getDoubtList()
    }
    ErrorDisplayWidget {
        objectName: "myDoubtsError"
        visible: DoubtsProvider.myDoubtsState === PageState.Error
        y: filters.y + filters.height
        width: level.width
        height: level.height - y
        message: DoubtsProvider.message
        retry: () => DoubtsProvider.getDoubtList()
    }
}

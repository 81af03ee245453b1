import QtQuick
import QtQuick.Window
import Qor

// The student's doubts: "Resolved" and "Unresolved" above the cards of the
// chosen kind, newest first, or the holder's message with a retry.
Item {
    id: level
    property bool wide: true
    readonly property real unit: wide ? 1 : ScreenUtil.scale
    readonly property bool hasDoubts: DoubtsProvider.myDoubts.count > 0

    Row {
        id: filters
        x: 16 * level.unit
        y: 12 * level.unit
        width: level.width - 32 * level.unit
        spacing: 12 * level.unit
        Repeater {
            model: [{ label: "Resolved", filter: 1 }, { label: "Unresolved", filter: 0 }]
            delegate: Rectangle {
                required property var modelData
                readonly property bool chosen: (DoubtsProvider.filter === 1) === (modelData.filter === 1)
                objectName: "filter_" + modelData.label
                width: (filters.width - filters.spacing) / 2
                height: 40 * level.unit
                radius: 6
                color: chosen ? AppTheme.brandGreen : "#E0E0E0"
                Text {
                    anchors.centerIn: parent
                    text: modelData.label
                    font.pixelSize: 15 * level.unit
                    font.weight: Font.Medium
                    color: parent.chosen ? AppTheme.white : AppTheme.black
                }
                TapHandler { onTapped: DoubtsProvider.setStateResolveList(modelData.filter) }
            }
        }
    }

    RefreshListView {
        objectName: "myDoubtsList"
        readonly property real listWidth: level.wide ? Math.min(Window.width * 0.7, 550, level.width) : level.width - 20
        visible: level.hasDoubts
        x: (level.width - listWidth) / 2
        y: filters.y + filters.height + 12 * level.unit
        width: listWidth
        height: level.height - y
        spacing: 20
        model: DoubtsProvider.myDoubts
        delegate: level.wide ? wideCard : narrowCard
        Component { id: wideCard; DoubtListContainerWEB { width: ListView.view.width } }
        Component { id: narrowCard; DoubtListContainer { width: ListView.view.width } }
        onRefresh: DoubtsProvider.getDoubtList()
    }
    ErrorDisplayWidget {
        objectName: "myDoubtsError"
        visible: !level.hasDoubts && DoubtsProvider.status !== Status.Loading
        y: filters.y + filters.height
        width: level.width
        height: level.height - y
        message: DoubtsProvider.message
        retry: () => DoubtsProvider.getDoubtList()
    }
}

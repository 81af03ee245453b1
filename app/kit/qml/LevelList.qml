import QtQuick
import QtQuick.Window
import Qor

// One level of the course material: the state switch of its holder around a
// pull-to-refresh list. Wide pages keep the list in a centred column (70 % of
// the window, at most 550); narrow ones use the whole width.
BaseUiContainer {
    id: level
    property var model
    property Component delegate
    property bool wide: false
    property var reload: null
    property real spacing: 10

    fallback: "Something went wrong."
    retry: reload
    // The loader sizes its item to the page; the list sits inside at its own width.
    content: Item {
        RefreshListView {
            objectName: "levelList"
            readonly property real listWidth: level.wide ? Math.min(Window.width * 0.7, 550, level.width) : level.width - 20
            x: (level.width - listWidth) / 2
            y: 10
            width: listWidth
            height: level.height - 10
            model: level.model
            delegate: level.delegate
            spacing: level.spacing
            onRefresh: if (level.reload) level.reload()
        }
    }
}

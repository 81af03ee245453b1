import QtQuick
import QtQuick.Window
import Qor

// A list page's body (a level of the course material, a category's courses,
// the live classes of a kind): the state switch of its holder around a
// pull-to-refresh list. Wide pages keep the list in a centred column (70 % of
// the window, at most 550); narrow ones use the whole width.
BaseUiContainer {
    id: level
    property var model
    property Component delegate
    property bool wide: false
    property var reload: null
    property real spacing: 10
    // The list's object name, which tests and tools find it by.
    property string listName: "levelList"

    fallback: "Something went wrong."
    retry: reload
    // The list shows with content only, made anew each time (scrolled to its
    // top), as the container's own content would be. It is made here rather
    // than as the container's content so that what it is given comes from
    // this level's bindings below, not from names inside the component.
    Loader {
        id: listLoader
        active: level.pageState === PageState.Content
        // A wide list narrower than its pane by the room of a scroll bar on
        // each side, so the bar runs beside the rows, inside the pane.
        readonly property real listWidth: level.wide ? Math.min(Window.width * 0.7, 550, level.width - 32) : level.width - 20
        x: (level.width - listWidth) / 2
        y: 10
        width: listWidth
        height: level.height - 10
        sourceComponent: RefreshListView {}
    }
    Binding { target: listLoader.item; property: "objectName"; value: level.listName }
    Binding { target: listLoader.item; property: "model"; value: level.model }
    Binding { target: listLoader.item; property: "delegate"; value: level.delegate }
    Binding { target: listLoader.item; property: "spacing"; value: level.spacing }
    Binding { target: listLoader.item; property: "barRoom"; value: (level.width - listLoader.listWidth) / 2 }
    Connections {
        target: listLoader.item
        function onRefresh() {
            if (level.reload)
                level.reload()
        }
    }
}

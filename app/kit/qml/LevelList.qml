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

    function refresh() { if (level.reload) level.reload() }

    fallback: "Something went wrong."
    retry: reload
    // The loader sizes its item to the page; the list sits inside at its own
    // width. The item reaches this level through the loader it is made by
    // (the container's), as the loader makes it outside this file.
    content: Item {
        id: body
        readonly property LevelList level: body.parent ? body.parent.parent as LevelList : null
        RefreshListView {
            objectName: "levelList"
            readonly property real listWidth: !body.level ? 0
                : body.level.wide ? Math.min(Window.width * 0.7, 550, body.level.width) : body.level.width - 20
            x: body.level ? (body.level.width - listWidth) / 2 : 0
            y: 10
            width: listWidth
            height: body.level ? body.level.height - 10 : 0
            model: body.level ? body.level.model : null
            delegate: body.level ? body.level.delegate : null
            spacing: body.level ? body.level.spacing : 0
            onRefresh: if (body.level) body.level.refresh()
        }
    }
}

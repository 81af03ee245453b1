import QtQuick
import QtQuick.Window
import Qt.labs.qmlmodels
import Qor

// One test list over the rows TestRows makes of TestProvider's list: each
// test gets the row its kind asks for, inside a pull-to-refresh list, with the
// error display and its retry when there is nothing to show. Wide lists sit in
// a centred column (70 % of the window, at most 550).
BaseUiContainer {
    id: level
    required property int list
    property bool wide: true

    pageState: TestRows.listState(level.list, TestProvider.pageState)
    error: TestProvider.error
    fallback: "Something went wrong."
    retry: () => TestRows.reload(level.list)
    content: Item {
        RefreshListView {
            objectName: "testList"
            readonly property real listWidth: level.wide ? Math.min(Window.width * 0.7, 550, level.width) : level.width - 20
            x: (level.width - listWidth) / 2
            y: 10
            width: listWidth
            height: level.height - 10
            model: TestRows.rows
            delegate: level.wide ? wideRows : narrowRows
            onRefresh: TestRows.reload(level.list)
        }
        // The row kinds (TestRows::rowComponent), wide and narrow.
        DelegateChooser {
            id: wideRows
            role: "kind"
            DelegateChoice { roleValue: "ItemLive"; ItemLiveWEB {} }
            DelegateChoice { roleValue: "ItemLiveObj"; ItemLiveObjWEB {} }
            DelegateChoice { roleValue: "ItemUpcoming"; ItemUpcomingWEB {} }
            DelegateChoice { roleValue: "ItemCompleted"; ItemCompletedWEB {} }
            DelegateChoice { roleValue: "ObjectiveResultIndex"; ObjectiveResultIndexWEB {} }
        }
        DelegateChooser {
            id: narrowRows
            role: "kind"
            DelegateChoice { roleValue: "ItemLive"; ItemLive { wide: false } }
            DelegateChoice { roleValue: "ItemLiveObj"; ItemLiveObj { wide: false } }
            DelegateChoice { roleValue: "ItemUpcoming"; ItemUpcoming { wide: false } }
            DelegateChoice { roleValue: "ItemCompleted"; ItemCompleted { wide: false } }
            DelegateChoice { roleValue: "ObjectiveResultIndex"; ObjectiveResultIndex { wide: false } }
        }
    }
}

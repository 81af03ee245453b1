import QtQuick
import Qt.labs.qmlmodels
import Qor

// One test list over the rows TestRows makes of TestProvider's list: each
// test gets the row its kind asks for, inside the pull-to-refresh list of a
// level (a centred column when wide), with the error display and its retry
// when there is nothing to show.
LevelList {
    id: level
    required property int list
    wide: true

    pageState: TestRows.listState(level.list, TestProvider.pageState)
    error: TestProvider.error
    listName: "testList"
    model: TestRows.rows
    delegate: level.wide ? wideRows : narrowRows
    reload: () => TestRows.reload(level.list)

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

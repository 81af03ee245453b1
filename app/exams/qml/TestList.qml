import QtQuick
import QtQuick.Window
import Qor

// One test list over TestProvider's list: each test gets the row its kind
// asks for (TestRows decides), inside a pull-to-refresh list, with the error
// display and its retry when there is nothing to show. Wide lists sit in a
// centred column (70 % of the window, at most 550).
BaseUiContainer {
    id: level
    required property string list
    property bool wide: true

    pageState: TestRows.listState(list, TestProvider.pageState)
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
            model: TestProvider.tests
            delegate: Loader {
                required property allTestRes test
                width: ListView.view.width
                Component.onCompleted: setSource(Routes.screenUrl(TestRows.rowScreen(level.list, test, level.wide)),
                                                 { test: test, list: level.list, wide: level.wide })
            }
            onRefresh: TestRows.reload(level.list)
        }
    }
}

import QtQuick
import QtQuick.Window
import Qor

// Every doubt a teacher sees, in the service's order, or the holder's message
// with a retry.
BaseUiContainer {
    id: level
    property bool wide: true
    pageState: DoubtsProvider.status === Status.Loading ? PageState.Loading
             : (DoubtsProvider.teacherDoubts.count > 0 ? PageState.Content : PageState.Error)
    error: DoubtsProvider.message
    fallback: "No record found."
    retry: () => DoubtsProvider.getTeacherDoubts()
    content: Item {
        RefreshListView {
            objectName: "teacherDoubtsList"
            readonly property real listWidth: level.wide ? Math.min(Window.width * 0.7, 550, level.width) : level.width - 20
            x: (level.width - listWidth) / 2
            y: 12
            width: listWidth
            height: level.height - 12
            spacing: 20
            model: DoubtsProvider.teacherDoubts
            delegate: level.wide ? wideCard : narrowCard
            Component { id: wideCard; TeacherAllDoubtItemWEB { width: ListView.view.width } }
            Component { id: narrowCard; TeacherAllDoubtItem { width: ListView.view.width } }
            onRefresh: DoubtsProvider.getTeacherDoubts()
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Qor

// Every doubt a teacher sees, in the service's order, or the holder's message
// with a retry. The narrow list (TeacherDoubts) is this one at full width,
// scaled to the screen.
Item {
    id: level
    objectName: "TeacherDoubtsWEB"
    property bool wide: true

    RefreshListView {
        objectName: "teacherDoubtsList"
        readonly property real listWidth: level.wide ? Math.min(Window.width * 0.7, 550, level.width) : level.width - 20
        visible: DoubtsProvider.teacherDoubtsState === PageState.Content
        x: (level.width - listWidth) / 2
        y: 12
        width: listWidth
        height: level.height - 12
        barRoom: (level.width - listWidth) / 2
        spacing: 20
        model: DoubtsProvider.teacherDoubts
        delegate: level.wide ? wideCard : narrowCard
        onRefresh: DoubtsProvider.getTeacherDoubts()
    }
    // Nothing while the list loads, else the message when it has no rows.
    BaseUiContainer {
        anchors.fill: parent
        pageState: DoubtsProvider.teacherDoubtsState
        error: DoubtsProvider.message
        fallback: "No record found."
        retry: () => DoubtsProvider.getTeacherDoubts()
    }
    Component { id: wideCard; TeacherAllDoubtItemWEB {} }
    Component { id: narrowCard; TeacherAllDoubtItem {} }
}

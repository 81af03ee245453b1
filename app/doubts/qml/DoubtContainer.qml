import QtQuick
import Qor

// The doubts tab of the narrow home: "Doubts" with the menu, and under it a
// student's two tabs (always from "My Doubt") or a teacher's list. It loads
// the list itself after its first frame.
Item {
    id: container
    objectName: "DoubtContainer"
    // The page whose drawer the menu button opens.
    property var scaffold: null
    readonly property int role: UserProvider.role
    property int lastTapped: 0

    function tap(index) {
        if (index === 0)
            DoubtsProvider.getDoubtList()
        if (index !== container.lastTapped) {
            container.lastTapped = index
            if (index === 1)
                DoubtsProvider.getSubjects()
        }
    }

    AppBar {
        id: bar
        width: parent.width
        title: "Doubts"
        showMenu: true
        page: container.scaffold
    }
    Loader {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        sourceComponent: container.role === AppRole.Student ? student
                       : (container.role === AppRole.Teacher ? teacher : null)
    }
    Component {
        id: student
        DoubtTabs { wide: false; startTab: 0; onTapped: (index) => container.tap(index) }
    }
    Component { id: teacher; TeacherDoubts {} }

    Component.onCompleted: Qt.callLater(() => {
        if (container.role === AppRole.Teacher)
            DoubtsProvider.getTeacherDoubts()
        else if (container.role === AppRole.Student)
            DoubtsProvider.getDoubtList()
    })
}

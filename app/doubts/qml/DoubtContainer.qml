import QtQuick
import Qor

// The doubts tab of the narrow home: "Doubts" with the menu, and under it a
// student's two tabs (always from "My Doubt") or a teacher's list. It loads
// the list itself after its first frame.
Item {
    id: container
    objectName: "DoubtContainer"
    // The page whose drawer the menu button opens.
    property Item scaffold: null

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
        sourceComponent: UserProvider.role === AppRole.Student ? student
                       : (UserProvider.role === AppRole.Teacher ? teacher : null)
    }
    Component {
        id: student
        DoubtTabs { wide: false; startTab: 0 }
    }
    Component { id: teacher; TeacherDoubts {} }

    Component.onCompleted: Qt.callLater(() => DoubtsProvider.reloadList(UserProvider.role))
}

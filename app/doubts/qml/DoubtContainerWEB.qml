import QtQuick
import Qor

// The doubts page of the wide home. A student gets "My Doubt" and "Ask Doubt"
// (opening on the tab chosen last), a teacher the list of every doubt, any
// other user an empty page. The home's chooser loads the list.
Item {
    id: container
    objectName: "DoubtContainerWEB"

    Loader {
        anchors.fill: parent
        sourceComponent: UserProvider.role === AppRole.Student ? student
                       : (UserProvider.role === AppRole.Teacher ? teacher : null)
    }
    Component {
        id: student
        DoubtTabs { wide: true; startTab: DoubtsProvider.savedTab }
    }
    Component { id: teacher; TeacherDoubtsWEB {} }
}

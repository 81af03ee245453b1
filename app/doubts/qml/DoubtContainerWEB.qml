import QtQuick
import Qor

// The doubts page of the wide home. A student gets "My Doubt" and "Ask Doubt"
// (opening on the tab chosen last), a teacher the list of every doubt, any
// other user an empty page. The home's chooser loads the list.
Item {
    id: container
    objectName: "DoubtContainerWEB"
    readonly property int role: UserProvider.role
    property int lastTapped: 0

    function tap(index) {
        if (index === 0)
            DoubtsProvider.getDoubtList()
        DoubtsProvider.changeTab(index)
        if (index !== container.lastTapped) {
            container.lastTapped = index
            if (index === 1)
                DoubtsProvider.getSubjects()
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: container.role === AppRole.Student ? student
                       : (container.role === AppRole.Teacher ? teacher : null)
    }
    Component {
        id: student
        DoubtTabs { wide: true; startTab: DoubtsProvider.savedTab; onTapped: (index) => container.tap(index) }
    }
    Component { id: teacher; TeacherDoubtsWEB {} }
}

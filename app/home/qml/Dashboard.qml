import QtQuick
import Qor

// The narrow dashboard page: a student's or a teacher's home.
Item {
    id: dashboard
    objectName: "dashboard"
    // The page whose drawer the menu button opens (Tabs, or itself on its own route).
    property var scaffold: null

    AppBar {
        id: bar
        width: parent.width
        title: "Dashboard"
        showMenu: true
        page: dashboard.scaffold
    }
    Loader {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        sourceComponent: UserProvider.role === AppRole.Student ? student : teacher
    }
    Component { id: student; StudentDashboard {} }
    Component { id: teacher; TeacherDashboard {} }
}

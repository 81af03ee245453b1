import QtQuick
import Qor

// The two panes: the left menu and, right of a grey line, the home content or
// the doubts page. The home content is kept while the doubts show, so going
// back to "Home" reloads nothing.
Item {
    id: container
    HomeLeadingWEB {
        id: leading
        width: AppTheme.leftMenuWidth(container.width)
        height: parent.height
    }
    Rectangle {
        id: line
        x: leading.width
        width: 2
        height: parent.height
        color: Qt.rgba(0x97 / 255, 0x99 / 255, 0x9E / 255, 0.3)
    }
    Item {
        x: line.x + line.width
        width: container.width - x
        height: parent.height
        StudentDashboardWEB {
            anchors.fill: parent
            visible: DashboarProvider.homeSelected
        }
        Loader {
            objectName: "doubtsPane"
            anchors.fill: parent
            active: !DashboarProvider.homeSelected
            source: Routes.paneUrl(DashboarProvider.doubtsScreen(true))
        }
    }
}

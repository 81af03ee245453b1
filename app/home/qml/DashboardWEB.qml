import QtQuick
import Qor

// The home of the wide layout.
BaseScaffold {
    id: page
    objectName: "dashboardWEB"
    appBar: AppBar {
        page: page
        title: DashboarProvider.homeSelected ? "Home" : "Doubts"
        showMenu: true
    }
    drawer: DrawerMenuWEB {}

    DashboardWEBContainer {
        anchors.fill: parent
    }
}

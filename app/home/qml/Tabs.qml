import QtQuick
import QtQuick.Controls
import Qor

// The narrow home: the dashboard and the doubts behind a bottom bar.
BaseScaffold {
    id: page
    objectName: "tabs"
    property int selected: 0
    drawer: DrawerMenu {}

    Dashboard {
        anchors.fill: parent
        visible: page.selected === 0
        scaffold: page
    }
    Loader {
        id: doubtsPane
        objectName: "doubtsPane"
        anchors.fill: parent
        active: page.selected === 1
        source: Routes.paneUrl(DashboarProvider.doubtsScreen(false))
    }
    // The doubts page's menu button opens this page's drawer.
    Binding {
        target: doubtsPane.item
        property: "scaffold"
        value: page
        when: doubtsPane.status === Loader.Ready
    }
    bottomNavigationBar: TabBar {
        currentIndex: page.selected
        onCurrentIndexChanged: page.selected = currentIndex
        TabButton { objectName: "homeTab"; text: "Home"; Accessible.name: text; icon.source: "qrc:/Qor/assets/images/home_outline.svg"; font.pixelSize: 14 }
        TabButton { objectName: "doubtTab"; text: "Doubt"; Accessible.name: text; icon.source: "qrc:/Qor/assets/images/doubt.svg"; font.pixelSize: 14 }
    }
}

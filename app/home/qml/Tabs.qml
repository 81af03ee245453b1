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
        objectName: "doubtsPane"
        anchors.fill: parent
        active: page.selected === 1
        source: Routes.paneUrl("DoubtsIndex")
        // Its menu button opens this page's drawer.
        onLoaded: if (item.scaffold !== undefined) item.scaffold = page
    }
    bottomNavigationBar: TabBar {
        currentIndex: page.selected
        onCurrentIndexChanged: page.selected = currentIndex
        TabButton { objectName: "homeTab"; text: "Home"; icon.source: "qrc:/Qor/assets/images/home_outline.svg"; font.pixelSize: 14 }
        TabButton { objectName: "doubtTab"; text: "Doubt"; icon.source: "qrc:/Qor/assets/images/doubt.svg"; font.pixelSize: 14 }
    }
}

import QtQuick
import QtQuick.Controls
import Qor

// The drawer of the wide home, 400 wide.
Drawer {
    id: drawer
    objectName: "drawerMenuWEB"
    parent: Overlay.overlay
    width: 400
    height: parent ? parent.height : 0
    property alias header: headerLoader.sourceComponent

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, column.implicitHeight + version.height + 28)
        clip: true
        Column {
            id: column
            width: parent.width
            Loader { id: headerLoader; width: parent.width; sourceComponent: DrawerHeaderWEB {} }
            Item { width: 1; height: 8 }
            DrawerEntries { width: parent.width; drawer: drawer }
        }
        Text {
            id: version
            objectName: "drawerVersion"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 14
            y: parent.contentHeight - height - 14
            text: "Version: " + Config.versionName
            color: "#97999E"
            font.pixelSize: 12
        }
    }
}

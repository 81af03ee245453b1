import QtQuick
import Qor

// "Page not founds" inside a frame that has its own app bar (a pane of the home
// or of a side-tab page).
Rectangle {
    objectName: "pageNotFound"
    color: AppTheme.white
    Text {
        anchors.centerIn: parent
        text: "Page not founds"
        font.pixelSize: 16
    }
}

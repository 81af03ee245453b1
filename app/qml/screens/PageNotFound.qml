import QtQuick
import QtQuick.Controls
import Qor

// The page of an unknown route, or of a screen that does not exist.
Page {
    objectName: "pageNotFound"
    background: Rectangle { color: AppTheme.white }
    Text {
        anchors.centerIn: parent
        text: "Page not founds"
        font.pixelSize: 16
    }
}

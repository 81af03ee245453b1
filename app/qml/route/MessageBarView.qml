import QtQuick
import Qor

// The message bar: white text on red for errors, on green for everything else.
Rectangle {
    id: bar
    objectName: "messageBar"
    readonly property var model: Navigator.messageBar
    visible: model.showing
    height: visible ? label.implicitHeight + 28 : 0
    color: model.type === SnackbarType.Error ? AppTheme.errorRed : AppTheme.infoGreen

    Text {
        id: label
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 16
        text: bar.model.text
        color: AppTheme.white
        font.pixelSize: 14
        font.family: AppTheme.fontFamily
        wrapMode: Text.Wrap
    }
}

import QtQuick
import QtQuick.Controls
import Qor

// The message bar: white text on red for errors, on green for everything else,
// with the message's action as a button at the end when it has one.
Rectangle {
    id: bar
    objectName: "messageBar"
    readonly property MessageBar model: Navigator.messageBar
    visible: model.showing
    height: visible ? Math.max(label.implicitHeight, action.visible ? action.implicitHeight : 0) + 28 : 0
    color: model.type === SnackbarType.Error ? AppTheme.errorRed : AppTheme.infoGreen

    Text {
        id: label
        anchors.left: parent.left
        anchors.right: action.visible ? action.left : parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 16
        text: bar.model.text
        color: AppTheme.white
        font.pixelSize: 14
        font.family: AppTheme.fontFamily
        wrapMode: Text.Wrap
    }
    Button {
        id: action
        objectName: "messageBarAction"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        visible: bar.model.actionLabel.length > 0
        text: bar.model.actionLabel
        flat: true
        font.capitalization: Font.MixedCase
        contentItem: Text {
            text: action.text
            color: AppTheme.white
            font.pixelSize: 14
            font.bold: true
            font.family: AppTheme.fontFamily
            verticalAlignment: Text.AlignVCenter
        }
        onClicked: bar.model.runAction()
    }
}

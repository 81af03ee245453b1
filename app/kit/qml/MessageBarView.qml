import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qor

// The message bar: white text on red for errors, on green for everything else,
// with the message's action as a button at the end when it has one, and a close
// button. The message stays while the pointer is on the bar or the focus is in
// it; Escape there closes it. A screen reader hears it as it comes (an error as
// an alert).
Rectangle {
    id: bar
    objectName: "messageBar"
    readonly property MessageBar model: Navigator.messageBar
    readonly property bool error: model.type === SnackbarType.Error
    visible: model.showing
    height: visible ? Math.max(label.implicitHeight, action.visible ? action.implicitHeight : 0, close.implicitHeight) + 28 : 0
    color: error ? AppTheme.errorRed : AppTheme.infoGreen

    Accessible.role: error ? Accessible.AlertMessage : Accessible.StatusBar
    Accessible.name: model.text

    // The pointer holds the message once it moves on the bar: one that only
    // rests where the bar came up (after a click on a bottom row) does not.
    HoverHandler {
        id: hover
        onHoveredChanged: {
            bar.pointerMoved = false
            bar.entry = point.scenePosition
        }
    }
    property bool pointerMoved: false
    property point entry
    readonly property point pointerAt: hover.point.scenePosition
    onPointerAtChanged: if (hover.hovered && (pointerAt.x !== entry.x || pointerAt.y !== entry.y)) pointerMoved = true
    readonly property bool held: visible && ((hover.hovered && pointerMoved) || bar.activeFocus || action.activeFocus
                                             || close.activeFocus)
    onHeldChanged: model.setHeld(held)
    Component.onDestruction: model.setHeld(false)
    Keys.onEscapePressed: bar.model.dismiss()

    Text {
        id: label
        objectName: "messageBarText"
        anchors.left: parent.left
        anchors.right: action.visible ? action.left : close.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        text: bar.model.text
        color: AppTheme.white
        font.pixelSize: 14
        font.family: AppTheme.fontFamily
        wrapMode: Text.Wrap
    }
    Button {
        id: action
        objectName: "messageBarAction"
        anchors.right: close.left
        anchors.verticalCenter: parent.verticalCenter
        visible: bar.model.actionLabel.length > 0
        text: bar.model.actionLabel
        Accessible.name: text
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
        Keys.onEscapePressed: bar.model.dismiss()
        onClicked: bar.model.runAction()
        FocusRing { shown: action.visualFocus }
    }
    IconButton {
        id: close
        objectName: "messageBarClose"
        label: "Close message"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        text: "\u2715"
        Material.foreground: AppTheme.white
        Keys.onEscapePressed: bar.model.dismiss()
        onClicked: bar.model.dismiss()
    }
}

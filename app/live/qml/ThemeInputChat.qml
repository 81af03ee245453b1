import QtQuick
import QtQuick.Controls
import Qor

// The chat input: a rounded field with a send button inside its right end. The
// button hands the text over as typed, and only when there is some (spaces count).
Item {
    id: input
    property alias text: field.text
    signal send(string text)

    implicitHeight: 64

    function trySend() {
        if (field.text.length > 0)
            input.send(field.text)
    }

    TextField {
        id: field
        objectName: "chatInput"
        anchors.fill: parent
        anchors.margins: 8
        placeholderText: "Type your message..."
        placeholderTextColor: AppTheme.hint
        rightPadding: 48
        leftPadding: 16
        background: Rectangle { radius: height / 2; color: AppTheme.white; border.color: "#C9CDD4" }
        onAccepted: input.trySend()
        IconButton {
            objectName: "chatSend"
            label: "Send message"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            focusPolicy: Qt.NoFocus
            text: "\u27A4"
            font.pixelSize: 18
            onClicked: input.trySend()
        }
    }
}
